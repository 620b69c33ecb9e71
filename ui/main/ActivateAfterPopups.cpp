#include "ActivateAfterPopups.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class PopupWatch final : public QObject {
public:
    explicit PopupWatch(QObject* owner) : QObject(owner) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window)
                catchUp();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A popup is hidden before it is destroyed; by its hide event Qt
        // has already taken it off its list of open popups.
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            catchUp();
        }
        return false;
    }

private:
    // While a popup is open, waits for it to close; then makes the window
    // with the system's focus the active window, unless it already is.
    void catchUp() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->installEventFilter(this);
            return;
        }
        const QWindow* focused = QGuiApplication::focusWindow();
        if (!focused)
            return;
        const QWidget* active = QApplication::activeWindow();
        if (active && active->windowHandle() == focused)
            return;
        // A window that a modal dialog blocks is never made active.
        const QWidget* modal = QApplication::activeModalWidget();
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->windowHandle() == focused && window->isVisible() &&
                (!modal || modal == window)) {
                QApplication::setActiveWindow(window);
                return;
            }
        }
    }
};

} // namespace

void activateAfterPopups(QObject* owner) {
    new PopupWatch(owner);
}
