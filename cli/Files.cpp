/*
 * Moves settings between files or the standard streams and the zol layer, turning that layer's
 * errors into messages and a Status. Reading goes from openFile() through readReported() to the
 * text, which is then parsed into settings; writeFile() goes the other way. What is printed passes
 * through write(), which two file-wide pointers divert into a caller's buffers while a
 * CollectedOutput lives.
 */
#include "Files.h"

#include "ConfigText.h"
#include "Windows1252.h"

#include <QDir>

#include <cstdio>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// The name that stands for standard input in messages.
const QString kStdinName = u"<stdin>"_s;

// Where standard output and standard error go while a caller collects
// them (CollectedOutput); the process's own streams otherwise.
QByteArray* collectedOut = nullptr;
QByteArray* collectedErr = nullptr;

void write(FILE* stream, const QByteArray& bytes) {
    // A stream other than stdout counts as standard error. A null pointer means nobody is
    // collecting, and the bytes go on to the real stream.
    if (QByteArray* collected = stream == stdout ? collectedOut : collectedErr) {
        collected->append(bytes);
        return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// The configuration text of path, or of standard input for "-", by the
// rules (and with the refusals) of the window's Open.
QString readInput(const QString& path) {
    return path == u"-" ? zol::readConfigTextFromStandardInput(kStdinName)
                        : zol::readConfigText(path);
}

// The file layer's text as the window's general error report gives it.
QString fileErrorText(const zol::SettingsError& error) {
    QString text = error.message();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

} // namespace

CollectedOutput::CollectedOutput(QByteArray& out, QByteArray& err) {
    // Only the addresses are kept, so both buffers must outlive this object. Collectors do not
    // nest: the destructor sets the pointers to null, not back to an earlier collector's buffers.
    collectedOut = &out;
    collectedErr = &err;
}

CollectedOutput::~CollectedOutput() {
    collectedOut = nullptr;
    collectedErr = nullptr;
}

void out(const QString& text) {
    write(stdout, text.toUtf8());
}

void outBytes(const QByteArray& bytes) {
    write(stdout, bytes);
}

void err(const QString& text) {
    write(stderr, text.toUtf8());
}

QString displayName(const QString& path) {
    return path == u"-" ? kStdinName : QDir::toNativeSeparators(path);
}

std::optional<QString> readReported(const QString& path) {
    try {
        return readInput(path);
    } catch (const zol::SettingsError& error) {
        err(fileErrorText(error) + u'\n');
        return std::nullopt;
    }
}

Status refusalStatus(const zol::OpenRefusal& refusal) {
    return refusal.kind == zol::OpenRefusal::Empty ? Failed : Refused;
}

Opened openFile(const QString& path, zol::ReadReport* report) {
    const QString name = displayName(path);
    std::optional<QString> text = readReported(path);
    if (!text)
        return {std::nullopt, Failed, {}};
    // The text moves into the result before it is parsed, so a refused file still hands its text
    // to the caller; only an unreadable one comes back with none.
    Opened opened{std::nullopt, Success, std::move(*text)};
    zol::ReadResult result = zol::readSettings(opened.text, zol::Settings(), report);
    if (!result.settings) {
        err(name + u": "_s + result.refusal->message(name) + u'\n');
        opened.status = refusalStatus(*result.refusal);
        return opened;
    }
    opened.settings = std::move(result.settings);
    return opened;
}

Status writeFile(const QString& path, const zol::Settings& settings) {
    const QString text = zol::writeSettings(settings);
    if (path == u"-") {
        // Settings leave as Windows-1252 bytes, so they must not go through out(), which encodes
        // UTF-8: "é" is one byte here and would be two there.
        outBytes(zol::encodeWindows1252(text));
        return Success;
    }
    try {
        zol::writeConfigText(path, text);
    } catch (const zol::SettingsError& error) {
        err(u"Error saving file: "_s + fileErrorText(error) + u'\n');
        return Failed;
    }
    return Success;
}

Status worse(Status a, Status b) {
    // The enum's numbers do not follow severity, hence the separate rank: Changed is 3 and Refused
    // is 1, yet worse(Changed, Refused) gives Refused. Differ equals Refused and so cannot have a
    // case of its own.
    const auto rank = [](Status s) {
        switch (s) {
        case Success:
            return 0;
        case Changed:
            return 1;
        case Refused:
            return 2;
        case Failed:
            return 3;
        }
        return 3;
    };
    return rank(a) >= rank(b) ? a : b;
}

QString noteLine(const QString& name, const zol::ReadNote& note) {
    // A note without a line in the file has a fileLine of 0 or less, and the number is then left
    // out.
    const QString where = note.fileLine > 0 ? name + u':' + QString::number(note.fileLine) : name;
    return where + u": "_s + note.text + u'\n';
}

} // namespace zolcfg
