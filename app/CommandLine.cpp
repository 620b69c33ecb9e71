#include "CommandLine.h"

#include <QCoreApplication>

namespace zol {
namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("main", text);
}

// A usage error as the editor says it: what is wrong, then that nothing was
// opened.
EditorCommandLine refused(const QString& what) {
    return {QString(), what + u' ' + tr("Nothing was opened.")};
}

} // namespace

EditorCommandLine readEditorCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setApplicationDescription(
        tr("Edits the settings file (*.cfg) of a ZOL4 show controller."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), tr("A settings file to open at start."),
                                 tr("[file]"));
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    // Asked for help or the version, the user gets that whatever else the
    // line holds.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version))
        return {};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refused(tr("Only one settings file can be opened at a time, but %1 were given.")
                           .arg(files.size()));
    if (files.size() == 1 && files.first().isEmpty())
        return refused(tr("The file name given is empty."));
    return {files.value(0), QString()};
}

} // namespace zol
