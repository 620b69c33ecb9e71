// Renders the main window's pages, its top bar and the about window to PNG
// files, for looking at the look and the layout without a display:
//
//   QT_QPA_PLATFORM=offscreen build/tests/main/zol_render_pictures <folder>

#include "About.h"
#include "DarkStyle.h"
#include "Main.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zol::applyDarkStyle();
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTextStream err(stderr);

    zol::ScriptedDialogs dialogs;
    TFormMain window(dialogs);
    window.show();
    QApplication::processEvents();

    bool ok = true;
    auto save = [&](const QPixmap& picture, const QString& name) {
        if (!picture.save(dir.filePath(name))) {
            err << "cannot write " << dir.filePath(name) << "\n";
            ok = false;
        }
    };
    QTabWidget* tabs = window.tabControl();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        save(window.grab(), tabs->widget(i)->objectName() + QStringLiteral(".png"));
    }
    save(window.findChild<QWidget*>(QStringLiteral("Layout1"))->grab(),
         QStringLiteral("TopBar.png"));

    // States: a focused field with selected text, a ticked check box.
    tabs->setCurrentIndex(1);
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("EditSubnetEthernet"));
    field->setFocus();
    field->setSelection(4, 3);
    QApplication::processEvents();
    save(window.findChild<QWidget*>(QStringLiteral("GroupBox1"))->grab(),
         QStringLiteral("FocusedField.png"));
    tabs->setCurrentIndex(5);
    auto* check = window.findChild<QCheckBox*>(QStringLiteral("CheckBoxUnloadPlayers"));
    check->setChecked(true);
    check->setFocus();
    QTest::qWait(300);
    save(window.findChild<QWidget*>(QStringLiteral("GroupBox3"))->grab(),
         QStringLiteral("TickedCheckBox.png"));

    TfrmAbout about(&window);
    about.show();
    QApplication::processEvents();
    save(about.grab(), QStringLiteral("About.png"));
    return ok ? 0 : 1;
}
