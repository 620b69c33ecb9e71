// Time and instructions of the Open and Save commands on the real window,
// through scripted dialogs.
//
//   zol_bench_commands [--runs N]
//       runs each command N times (default 300) and prints the median, the
//       10th and the 90th percentile per command as table rows;
//   zol_bench_commands --count open|save [--runs N]
//       runs the command a few times untimed, then N times through
//       zol_bench_counted_command(), for valgrind --tool=callgrind
//       --collect-atstart=no --toggle-collect=zol_bench_counted_command, so
//       that the collected instructions divided by N are one command's.
//
// Open reads a full file, checks it and applies it to the window;
// it alternates between the default settings and a file in which every
// value the window can take differs from them, so every Open changes nearly
// every control. Save checks the addresses, builds the text and writes it
// (into a temporary folder).
#include "DarkStyle.h"
#include "FileFormat.h"
#include "Goals.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "commands: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The default file with every value changed that a control can show
// changed: flags flipped, numbers moved, the compressor one step on.
// Texts and list texts stay, so that Save still accepts the result. The
// file holds what Save writes for those values, so that Open takes each as
// it stands and has nothing to tell.
QByteArray changedSettings(const QByteArray& defaults) {
    const QString text = QString::fromLatin1(defaults);
    QByteArray out;
    for (const zol::FormatLine& line : zol::settingsFileFormat()) {
        const qsizetype at = text.indexOf(u'\n' + line.key) + 1;
        const qsizetype start = at + line.key.size();
        const QString value = text.mid(start, text.indexOf(u'\n', start) - start);
        QString changed = value;
        switch (line.form) {
        case zol::ValueForm::Flag:
        case zol::ValueForm::GridFlag:
        case zol::ValueForm::SerialMode:
        case zol::ValueForm::Serial2Enabled:
            changed = value == u"1" ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case zol::ValueForm::ListPosition:
            changed = QStringLiteral("1");
            break;
        case zol::ValueForm::WholeNumber:
            changed = QString::number(value.toLongLong() + 1);
            break;
        case zol::ValueForm::DecimalNumber:
            changed = QString::number(value.toDouble() + 0.25, 'f', 2);
            break;
        default:
            break;
        }
        out += (line.key + changed).toLatin1() + '\n';
    }
    const zol::ReadResult read = zol::readSettings(QString::fromLatin1(out));
    if (!read.settings) {
        std::fprintf(stderr, "commands: the changed settings do not read\n");
        std::exit(1);
    }
    return zol::writeSettings(*read.settings).toLatin1();
}

// Runs one command and stops the benchmark when it showed any message.
void runCommand(MainWindow& window, zol::ScriptedDialogs& dialogs, bool open) {
    if (open)
        window.openSettings();
    else
        window.saveSettings();
    if (!dialogs.messages().isEmpty()) {
        std::fprintf(stderr, "commands: %s showed \"%s\"\n", open ? "Open" : "Save",
                     qPrintable(dialogs.messages().first().text));
        std::exit(1);
    }
}

double percentile(std::vector<qint64> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const size_t lo = size_t(at);
    const size_t hi = std::min(lo + 1, values.size() - 1);
    return double(values[lo]) + (at - double(lo)) * double(values[hi] - values[lo]);
}

} // namespace

// The command that callgrind counts (see the head of this file).
extern "C" Q_NEVER_INLINE void zol_bench_counted_command(MainWindow* window,
                                                         zol::ScriptedDialogs* dialogs, bool open) {
    runCommand(*window, *dialogs, open);
}

int main(int argc, char* argv[]) {
    int runs = -1;
    const char* count = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--count") && i + 1 < argc)
            count = argv[++i];
    }
    if (count && std::strcmp(count, "open") && std::strcmp(count, "save")) {
        std::fprintf(stderr, "commands: --count takes open or save\n");
        return 2;
    }
    if (runs < 1)
        runs = count ? 20 : 300;

    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    zol::applyDarkStyle();
    zol::ScriptedDialogs dialogs;
    MainWindow window(dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "commands: the window was never shown\n");
        return 1;
    }

    QTemporaryDir dir;
    const QByteArray defaults = zol::encodeWindows1252(zol::writeSettings(zol::Settings()));
    const QString files[2] = {dir.filePath(QStringLiteral("default.cfg")),
                              dir.filePath(QStringLiteral("changed.cfg"))};
    writeFile(files[0], defaults);
    writeFile(files[1], changedSettings(defaults));
    const QString saved = dir.filePath(QStringLiteral("saved.cfg"));

    // The same steps for every run of a command: answer the dialog, run.
    const auto once = [&](bool open, int i, bool counted) {
        dialogs.answerNextFileDialog(open ? files[i % 2] : saved);
        if (counted)
            zol_bench_counted_command(&window, &dialogs, open);
        else
            runCommand(window, dialogs, open);
    };
    const auto settle = [&] {
        QCoreApplication::processEvents();
        dialogs.clear();
    };

    // First runs, not counted: one-time costs (the format table, caches).
    for (int i = 0; i < 4; ++i) {
        once(true, i, false);
        settle();
        once(false, i, false);
        settle();
    }

    if (count) {
        const bool open = !std::strcmp(count, "open");
        for (int i = 0; i < runs; ++i) {
            once(open, i, true);
            settle();
        }
        std::printf("runs=%d\n", runs);
        return 0;
    }

    std::vector<qint64> times[2];
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        for (const bool open : {true, false}) {
            dialogs.answerNextFileDialog(open ? files[i % 2] : saved);
            timer.start();
            runCommand(window, dialogs, open);
            times[open ? 0 : 1].push_back(timer.nsecsElapsed());
            settle();
        }
    }
    // The file written last must read back as the state it was saved from.
    dialogs.answerNextFileDialog(saved);
    runCommand(window, dialogs, true);

    const char* names[2] = {"Open (read, check, apply a full file)",
                            "Save (check, build, write a full file)"};
    for (int c = 0; c < 2; ++c) {
        std::printf("| %s, median of %d | %.3f ms (10%%: %.3f, 90%%: %.3f)", names[c], runs,
                    percentile(times[c], 0.5) / 1e6, percentile(times[c], 0.1) / 1e6,
                    percentile(times[c], 0.9) / 1e6);
        if (c == 0)
            std::printf(" (goal at most %.1f ms)", zol::goals::kOpenMs);
        std::printf(" |\n");
    }
    return 0;
}
