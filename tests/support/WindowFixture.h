#pragma once

#include "DarkStyle.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The main window as a user meets it: created, shown and active, with its
// messages answered by a script.
struct ShownWindow {
    zol::ScriptedDialogs dialogs;
    MainWindow form{dialogs};

    ShownWindow() {
        form.show();
        form.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&form); }

    // A control by name; every page is made first, as a look-up by a
    // person's eye or a screen reader would have it.
    template <class T = QWidget> T* find(const QString& name) {
        form.createPages();
        return form.findChild<T*>(name);
    }
    QWidget* currentPage() const { return form.tabWidget()->currentWidget(); }
    // Shows the page that holds control.
    void showPageOf(QWidget* control) {
        QWidget* page = control;
        while (page && !page->objectName().startsWith(QLatin1String("TabItem")))
            page = page->parentWidget();
        form.tabWidget()->setCurrentWidget(page);
    }
    void showPage(const QString& name) { form.tabWidget()->setCurrentWidget(find(name)); }
};

// True when the keyboard focus is in widget (or in the editor inside it).
inline bool hasFocusIn(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

inline QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    // The editor inside a spin box answers for the spin box.
    if (focus->objectName() == QLatin1String("qt_spinbox_lineedit") && focus->parentWidget())
        return focus->parentWidget()->objectName();
    return focus->objectName();
}
