#include "AboutDialog.h"
#include "AccessibleInterfaces.h"
#include "CommandLine.h"
#include "DarkStyle.h"
#include "MainWindow.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// Tells the user why the command line is refused: on standard error, or, for
// a Windows program started without one (from Explorer), in a message box.
void reportUsageError(const QString& message) {
#ifdef Q_OS_WIN
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        zol::QtDialogs().error(nullptr, message);
        return;
    }
#endif
    const QString line =
        QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLConfigurator"));
    QApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION));
    QCommandLineParser parser;
    const zol::EditorCommandLine commandLine =
        zol::readEditorCommandLine(parser, QApplication::arguments());
    if (!commandLine.usageError.isEmpty()) {
        reportUsageError(commandLine.usageError);
        return 2;
    }
    // --help and --version: said by Qt's own parser, which then ends the
    // program.
    parser.process(QApplication::arguments());

    // Ties the windows to the installed menu entry and its icon (packaging/).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.qelt.ZOLConfigurator"));
    zol::applyDarkStyle();
    // Before any window exists, so that each is made known to assistive
    // technology through the program's own interfaces.
    installAccessibleInterfaces();

    zol::QtDialogs dialogs;
    MainWindow mainWindow(dialogs);
    // The about window belongs to the main window and stays hidden until
    // About is pressed; a hidden window does not keep the program running,
    // so closing the main window ends it.
    auto* about = new AboutDialog(&mainWindow);
    mainWindow.setAboutDialog(about);

    mainWindow.show();
    // A file named on the command line (as a file manager's "Open with"
    // does) is opened once the window is up, as Open opens a chosen file.
    if (!commandLine.file.isEmpty())
        mainWindow.openWhenShown(commandLine.file);
    return app.exec();
}
