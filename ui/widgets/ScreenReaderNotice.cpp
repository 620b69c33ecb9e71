#include "ScreenReaderNotice.h"

#include <QEvent>

#include <utility>

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    parent->installEventFilter(this);
}

bool ScreenReaderNotice::eventFilter(QObject* watched, QEvent* event) {
    // A notice shown with its parent would be spoken again each time the
    // parent is shown (a page entered again): it goes with the parent.
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        hide();
    return false;
}

void ScreenReaderNotice::announce(const QString& text) {
    if (text.isEmpty() || text == m_pending || (m_pending.isEmpty() && text == this->text()))
        return;
    m_pending = text;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A notification is spoken as it is shown.
            hide();
            setAccessibleName(std::exchange(m_pending, QString()));
            show();
        },
        Qt::QueuedConnection);
}
