#include "ScreenReaderLabel.h"

#include <QLabel>

void addScreenReaderLabel(QWidget* control) {
    QWidget* parent = control->parentWidget();
    if (!parent || control->accessibleName().isEmpty())
        return;
    auto* label = new QLabel(control->accessibleName(), parent);
    label->setObjectName(control->objectName() + QStringLiteral("Label"));
    label->setBuddy(control);
    label->hide();
}
