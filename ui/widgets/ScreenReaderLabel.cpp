#include "ScreenReaderLabel.h"

#include <QEvent>
#include <QLabel>

namespace {

// Keeps a hidden caption's text the accessible name its control has when it
// is shown: a control renamed while hidden (an in-cell list takes its cell's
// name before it opens) is read by its new name, and the caption's new text
// tells screen readers, which keep a caption's name once read, that it
// changed.
class CaptionFollower final : public QObject {
public:
    CaptionFollower(QLabel* caption, QWidget* control) : QObject(caption), m_caption(caption) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const QString name = static_cast<QWidget*>(watched)->accessibleName();
            if (!name.isEmpty() && name != m_caption->text())
                m_caption->setText(name);
        }
        return false;
    }

private:
    QLabel* m_caption;
};

} // namespace

void addScreenReaderLabel(QWidget* control) {
    QWidget* parent = control->parentWidget();
    if (!parent || control->accessibleName().isEmpty())
        return;
    auto* label = new QLabel(control->accessibleName(), parent);
    label->setObjectName(control->objectName() + QStringLiteral("Label"));
    label->setBuddy(control);
    label->hide();
    new CaptionFollower(label, control);
}
