// Runs the whole Open command on the main window for any file, with the
// dialogs answered by a script, and checks what must hold afterwards:
//  - an Open that is refused (a message other than what reading changed)
//    leaves every setting as it was: Save then writes exactly the file it
//    wrote before;
//  - after an Open that succeeds (no message, or what reading changed),
//    Save either refuses with a message or writes a file that opens without
//    a word and, saved again, gives the same bytes.
// One window serves every input; before each input it is put back to the
// factory settings by opening the file Save wrote from the fresh window, and
// saved, so that a refused Open can be compared with what it found.

#include "DarkStyle.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_open: property broken: %s\n", property);
        std::abort();
    }
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "a file Save wrote can be read");
    return file.readAll();
}

struct Harness {
    // Files live in memory where the system has a RAM disk: Save flushes
    // every file to the disk, which would slow every input down.
    QTemporaryDir dir{(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                 : QDir::tempPath()) +
                      QStringLiteral("/fuzz_open-XXXXXX")};
    zol::ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    QString input, factory, before, first, second;

    Harness() {
        Require(dir.isValid(), "a temporary folder can be made");
        input = dir.filePath(QStringLiteral("input.cfg"));
        factory = dir.filePath(QStringLiteral("factory.cfg"));
        before = dir.filePath(QStringLiteral("before.cfg"));
        first = dir.filePath(QStringLiteral("first.cfg"));
        second = dir.filePath(QStringLiteral("second.cfg"));
        window = std::make_unique<MainWindow>(dialogs);
        // Showing the window once fills its lists, grid and serial page; it
        // is then hidden, so that no input pays for painting it.
        window->show();
        QCoreApplication::processEvents();
        window->hide();
        Require(save(factory), "Save accepts the factory settings");
    }

    // Runs Open; true when it took the file: it showed no message, or only
    // the one that says what reading changed.
    bool open(const QString& path) {
        dialogs.clear();
        dialogs.answerNextFileDialog(path);
        window->openSettings();
        const auto& shown = dialogs.messages();
        return std::all_of(shown.cbegin(), shown.cend(),
                           [](const auto& message) { return message.tellsReadChanges(); });
    }
    // Runs Open; true when it took the file without a word.
    bool openQuietly(const QString& path) { return open(path) && dialogs.messages().isEmpty(); }
    bool save(const QString& path) {
        QFile::remove(path);
        dialogs.clear();
        dialogs.answerNextFileDialog(path);
        window->saveSettings();
        return dialogs.messages().isEmpty();
    }

    void run(const QByteArray& bytes) {
        Require(openQuietly(factory), "the factory settings open without a message");
        Require(save(before), "Save accepts the factory settings opened from a file");
        {
            QFile file(input);
            Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                        file.write(bytes) == bytes.size(),
                    "the input can be written");
        }
        if (!open(input)) {
            // Refused: not one setting changed.
            Require(save(first), "Save accepts the settings a refused Open left");
            Require(ReadAll(first) == ReadAll(before), "a refused Open changes no setting");
        } else if (save(first)) {
            Require(openQuietly(first), "a file Save wrote opens without a message");
            Require(save(second), "Save accepts the settings of a file it wrote");
            Require(ReadAll(first) == ReadAll(second), "open and save again gives the same bytes");
        } else {
            Require(!QFile::exists(first), "a Save that refuses writes no file");
        }
        // Whatever the commands left for later (deferred checks, deletions)
        // happens now, as it would in the program's event loop.
        QCoreApplication::processEvents();
    }
};

Harness* harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application and the window live as long as the process.
    static QApplication app(*argc, *argv);
    zol::applyDarkStyle();
    static Harness instance;
    harness = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    harness->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
