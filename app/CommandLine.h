#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace zol {

// What the editor's command line asks for: a settings file to open at
// start (or none), or a usage error that ends the program with status 2
// before any window opens. --help and --version are left to parser, which
// says its piece on the terminal (or, for a Windows program started without
// one, in a message box) and ends the program.
struct EditorCommandLine {
    QString file;
    QString usageError; // one sentence or two, empty when the line is good
};

// Sets parser up with the editor's options and reads arguments (the
// program's own name first, as QCoreApplication::arguments() has it).
// Unknown options, an empty file name and more than one file are usage
// errors.
EditorCommandLine readEditorCommandLine(QCommandLineParser& parser, const QStringList& arguments);

} // namespace zol
