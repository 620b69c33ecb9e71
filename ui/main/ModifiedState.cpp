/*
 * A pending flag and a zero-delay timer fold repeated change notices into one comparison.
 */
#include "ModifiedState.h"

#include <QTimer>
#include <QWidget>

ModifiedState::ModifiedState(QWidget* window, std::function<bool()> isModified)
    : QObject(window), m_window(window), m_isModified(std::move(isModified)) {}

void ModifiedState::settingsMayHaveChanged() {
    // Reset before the early return, so a change during a pending update still counts.
    m_settledForSessionEnd = false;
    if (m_markUpdatePending)
        return;
    m_markUpdatePending = true;
    QTimer::singleShot(0, this, &ModifiedState::updateMark);
}

void ModifiedState::updateMark() {
    // After a direct call, a timer already queued still fires and compares again.
    m_markUpdatePending = false;
    m_window->setWindowModified(m_isModified());
}

bool ModifiedState::hasChangesToAsk() const {
    return !m_settledForSessionEnd && m_isModified();
}
