#include "AboutDialog.h"
#include "DarkStyle.h"
#include "MainWindow.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLConfigurator"));
    QApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Edits the settings file (*.cfg) of a ZOL4 show controller."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "A settings file to open at start."),
                                 QCoreApplication::translate("main", "[file]"));
    parser.process(app);

    // Ties the windows to the installed menu entry and its icon (packaging/).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.qelt.ZOLConfigurator"));
    zol::applyDarkStyle();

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
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        mainWindow.openWhenShown(files.first());
    return app.exec();
}
