#include "About.h"
#include "DarkStyle.h"
#include "Main.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry and its icon (packaging/).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.qelt.ZOLConfigurator"));
    zol::applyDarkStyle();

    zol::QtDialogs dialogs;
    TFormMain mainWindow(dialogs);
    // The about window belongs to the main window and stays hidden until
    // About is pressed; a hidden window does not keep the program running,
    // so closing the main window ends it.
    auto* about = new TfrmAbout(&mainWindow);
    mainWindow.setAboutWindow(about);

    mainWindow.show();
    // A file given at start ("Open with" on Windows) is opened as the Open
    // command opens one, once the window is up.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2) {
        QTimer::singleShot(0, &mainWindow, [&mainWindow, path = arguments.at(1)] {
            mainWindow.openSettingsFile(path);
        });
    }
    return app.exec();
}
