#include "InCellList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>

void InCellList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // Opening the drop-down moves the focus into it: the list is still in use.
    const QWidget* now = QApplication::focusWidget();
    if (now && now->window() == view()->window())
        return;
    Q_EMIT exited();
}
