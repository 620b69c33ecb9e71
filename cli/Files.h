#pragma once

#include "Commands.h"

#include "ReadNotes.h"
#include "Settings.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How the commands of zolcfg read and write: settings files by the rules of
// the window's Open and Save ("-" for standard input or output), and
// standard output for data, standard error for messages.
namespace zolcfg {

// While one lives, what the commands write to standard output and
// standard error is appended to out and err instead.
class CollectedOutput {
public:
    CollectedOutput(QByteArray& out, QByteArray& err);
    ~CollectedOutput();
    CollectedOutput(const CollectedOutput&) = delete;
    CollectedOutput& operator=(const CollectedOutput&) = delete;
};

void out(const QString& text);
void outBytes(const QByteArray& bytes);
void err(const QString& text);

// A file's name as messages give it: in the system's own form, "<stdin>" for "-".
QString displayName(const QString& path);

// The text of a file, or nothing when it cannot be read (said on standard
// error).
std::optional<QString> readReported(const QString& path);

// The status of a file Open refuses: an empty file is one that cannot be
// read.
Status refusalStatus(const zol::OpenRefusal& refusal);

// A file read as Open reads it, or the status of why not (said on standard
// error), with its text.
struct Opened {
    std::optional<zol::Settings> settings;
    Status status = Success;
    QString text;
};
// With a report, what reading did to each line, as readSettings() gives it
// (its values are in the text Opened holds).
Opened openFile(const QString& path, zol::ReadReport* report = nullptr);

// Writes settings as Save writes them to path ("-": standard output).
Status writeFile(const QString& path, const zol::Settings& settings);

// The worse of two statuses: a file that cannot be read, then one refused,
// then one Open changes.
Status worse(Status a, Status b);

// A note on what Open does to a file named name: "FILE:LINE: text", or
// "FILE: text" for a key the file lacks.
QString noteLine(const QString& name, const zol::ReadNote& note);

} // namespace zolcfg
