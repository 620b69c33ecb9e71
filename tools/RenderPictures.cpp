// Renders the program's windows from the real widgets to PNG files, for the
// README and for looking at the look and the layout without a display:
//
//   zol_render_pictures [--states] <folder>
//
// writes one picture of the main window per page (TabItemDIO.png ...
// TabItemMisc.png), the whole DSP panel (DSPPanel.png) and the about window
// (About.png); with --states also the top bar, a focused field with selected
// text and a ticked check box. scripts/screenshots.sh runs it for
// docs/screenshots/.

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
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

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
    if (args.size() > 1) {
        err << "usage: zol_render_pictures [--states] [folder]\n";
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
