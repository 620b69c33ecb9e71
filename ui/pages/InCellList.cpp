/*
 * Turns key presses and focus changes in a drop-down into two requests, closedByKey() and
 * exited(). event() catches Tab, keyPressEvent() catches Return, Enter and Escape, and both go
 * through closeByKey(). Nothing here closes the list or stores a value; that is left to the
 * receivers of the signals.
 */
#include "InCellList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

// Tab and Shift+Tab would move the focus on before a key press reaches the
// list.
bool InCellList::event(QEvent* event) {
    if (m_byKeyboard && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the test because Shift+Tab arrives as Key_Backtab with Shift held.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            closeByKey(true);
            return true;
        }
    }
    return QComboBox::event(event);
}

void InCellList::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, which would otherwise fail the NoModifier
    // test.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            closeByKey(true);
            return;
        case Qt::Key_Escape:
            closeByKey(false);
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void InCellList::closeByKey(bool take) {
    // A directly connected slot that hides the list triggers focusOutEvent() during the emit, so
    // the flag must be set first.
    m_closing = true;
    Q_EMIT closedByKey(take);
    m_closing = false;
}

void InCellList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (m_closing)
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // Opening the drop-down moves the focus into it: the list is still in use.
    const QWidget* now = QApplication::focusWidget();
    if (now && now->window() == view()->window())
        return;
    Q_EMIT exited();
}
