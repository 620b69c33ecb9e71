#pragma once

#include <QList>
#include <QObject>
#include <QScopedValueRollback>

#include <functional>

// The address checks that run when the user leaves a field.
//
// A check runs once the focus change that started it has finished, so that
// its message is not shown from inside Qt's focus handling, and at the
// latest when a command starts (settle()): a click on a button moves the
// focus on its press and runs the command on its release, and on a real
// desktop both may be handled before a zero-time timer. Either way the
// check runs first, and a refused address stops the command. Checks run in
// the order the fields were left; the first refusal drops the rest, since
// the user is sent back to its field.
//
// While a message about a field is open, and while the program itself
// moves the focus, leaving a field starts no check, so one leave shows one
// message.
class LeaveChecks final : public QObject {
    Q_OBJECT

public:
    // isGood tells whether an address line's text is a good address now;
    // refuse tells the user it is not and sends them to its field.
    LeaveChecks(std::function<bool(int addressLine)> isGood,
                std::function<void(int addressLine)> refuse, QObject* parent = nullptr);

    // A field whose leave checks the address line was left.
    void fieldLeft(int addressLine);
    // Runs the pending checks now; false when one refused its address or a
    // message is still open, and the command that asked must not go on.
    bool settle();

    // While the returned guard lives, a message about a field is open.
    [[nodiscard]] QScopedValueRollback<bool> messageOpen() {
        return QScopedValueRollback<bool>(m_messageOpen, true);
    }
    // While the returned guard lives, the program is moving the focus.
    [[nodiscard]] QScopedValueRollback<bool> movingFocus() {
        return QScopedValueRollback<bool>(m_movingFocus, true);
    }
    bool isMovingFocus() const { return m_movingFocus; }

private:
    std::function<bool(int)> m_isGood;
    std::function<void(int)> m_refuse;
    QList<int> m_pending; // the address lines of fields left, not checked yet
    bool m_messageOpen = false;
    bool m_movingFocus = false;
};
