#pragma once

#include <QString>
#include <QWidget>

// A notice that screen readers speak and the screen does not show: an empty
// widget that assistive technology sees as a notification named by its
// text. Qt 6.4 offers no announcement of its own, and its bridge hands a
// new name or description to screen readers without the text, so Orca
// cannot speak a change of either; it does speak a notification that is
// shown. It is hidden again with its parent, so that it is not spoken again
// when the parent is shown again.
class ScreenReaderNotice final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget* parent);

    // Has text spoken once the event being handled is done (the focus a key
    // moved is announced first), unless it is what the notice said last.
    void announce(const QString& text);
    // What the notice said last.
    QString text() const { return accessibleName(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_pending; // to be said once the event being handled is done
};
