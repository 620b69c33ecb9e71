/*
 * Emits exited() on focus loss, except when a popup or window switch caused it.
 */
#include "InCellList.h"

#include <QFocusEvent>

void InCellList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    Q_EMIT exited();
}
