#pragma once

#include <QComboBox>

// A drop-down list laid over a grid cell while the user picks a value.
// exited() is raised when the list loses the input focus to another control;
// opening its own drop-down and the window losing activation do not count.
class InCellList : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

Q_SIGNALS:
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
