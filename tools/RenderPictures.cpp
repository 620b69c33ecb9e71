// Renders the program's windows from the real widgets to PNG files, for the
// README and for looking at the look and the layout without a display:
//
//   zol_render_pictures [--states] <folder>
//
// writes one picture of the main window per page (TabItemDIO.png ...
// TabItemMisc.png), the whole DSP panel (DSPPanel.png) and the about window
// (About.png); with --states also the top bar, a focused field with selected
// text and a ticked check box. scripts/screenshots.sh runs it for
// docs/screenshots/. With --screen it writes only Screen.png: the whole
// screen, its free area lighter, with the main window and the about window
// where they open (their frames grey), to look at their places on a small or
// scaled screen:
//
//   QT_SCALE_FACTOR=1.5 zol_render_pictures --screen <folder>
//       -platform offscreen:configfile=<a file naming the screen's size>
//
// (one command line).

#include "AboutDialog.h"
#include "DspPanel.h"
#include "DarkStyle.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same pictures on every machine: numbers with a decimal point.
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    zol::applyDarkStyle();
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    const bool states = args.removeOne(QStringLiteral("--states"));
    const bool screen = args.removeOne(QStringLiteral("--screen"));
    if (args.size() > 1) {
        err << "usage: zol_render_pictures [--states | --screen] [folder]\n";
        return 2;
    }
    const QDir dir(args.isEmpty() ? QDir::currentPath() : args.first());

    zol::ScriptedDialogs dialogs;
    MainWindow window(dialogs);
    auto* about = new AboutDialog(&window);
    window.setAboutDialog(about);
    window.show();
    window.createPages();
    QApplication::processEvents();

    bool ok = true;
    auto save = [&](const QPixmap& picture, const QString& name) {
        if (!picture.save(dir.filePath(name))) {
            err << "cannot write " << dir.filePath(name) << "\n";
            ok = false;
        }
    };
    if (screen) {
        const QScreen* s = window.screen();
        const qreal ratio = s->devicePixelRatio();
        QPixmap picture(s->geometry().size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(QColor(0x20, 0x28, 0x40));
        QPainter painter(&picture);
        const QPoint origin = s->geometry().topLeft();
        painter.fillRect(s->availableGeometry().translated(-origin), QColor(0x40, 0x50, 0x70));
        const auto paintWindow = [&](QWidget* w) {
            painter.fillRect(w->frameGeometry().translated(-origin), Qt::gray);
            painter.drawPixmap(w->geometry().topLeft() - origin, w->grab());
        };
        paintWindow(&window);
        QTimer::singleShot(0, about, [&] {
            QTimer::singleShot(0, about, [&] {
                paintWindow(about);
                about->reject();
            });
        });
        about->showModalOver(&window);
        painter.end();
        err << "screen " << s->geometry().width() << "x" << s->geometry().height() << " at "
            << ratio << ", main window frame at " << window.frameGeometry().x() << ","
            << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height() << "\n";
        save(picture, QStringLiteral("Screen.png"));
        return ok ? 0 : 1;
    }

    QTabWidget* tabs = window.tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        save(window.grab(), tabs->widget(i)->objectName() + QStringLiteral(".png"));
    }
    // The DSP canvas is larger than its page: the whole of it, once.
    save(window.dspPanel()->grab(), QStringLiteral("DSPPanel.png"));
    tabs->setCurrentIndex(0);

    about->show();
    QApplication::processEvents();
    save(about->grab(), QStringLiteral("About.png"));
    about->hide();

    if (states) {
        save(window.findChild<QWidget*>(QStringLiteral("Layout1"))->grab(),
             QStringLiteral("TopBar.png"));

        // A focused field with selected text, a ticked check box.
        tabs->setCurrentIndex(1);
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("EditSubnetEthernet"));
        field->setFocus();
        field->setSelection(4, 3);
        QApplication::processEvents();
        save(window.findChild<QWidget*>(QStringLiteral("GroupBoxEthernet"))->grab(),
             QStringLiteral("FocusedField.png"));
        tabs->setCurrentIndex(5);
        auto* check = window.findChild<QCheckBox*>(QStringLiteral("CheckBoxUnloadPlayers"));
        check->setChecked(true);
        check->setFocus();
        QTest::qWait(300); // the tick fades in
        save(window.findChild<QWidget*>(QStringLiteral("GroupBoxPlayback"))->grab(),
             QStringLiteral("TickedCheckBox.png"));
    }
    return ok ? 0 : 1;
}
