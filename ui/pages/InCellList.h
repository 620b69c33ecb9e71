#pragma once

#include <QComboBox>

// A drop-down list laid over a grid cell while the user picks a value.
// exited() is raised when the list loses the input focus to another control;
// opening its own drop-down and the window losing activation do not count.
// Return takes the chosen item and Escape keeps the cell's value, and so
// does Tab in a list the keyboard opened (Tab in one the mouse opened moves
// the focus on, which leaves the list): closedByKey() asks for that, and the
// focus leaving the list then raises no exited().
class InCellList : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // Whether the list was last opened from the keyboard.
    bool openedByKeyboard() const { return m_byKeyboard; }
    void setOpenedByKeyboard(bool byKeyboard) { m_byKeyboard = byKeyboard; }

Q_SIGNALS:
    void exited();
    // take: Return, Enter, Tab or Shift+Tab; else Escape.
    void closedByKey(bool take);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void closeByKey(bool take);

    bool m_closing = false;
    bool m_byKeyboard = false;
};
