/*
 * Queues the address lines of fields left and checks them in order, from a zero-time timer or a
 * direct settle().
 */
#include "LeaveChecks.h"

#include <QTimer>

LeaveChecks::LeaveChecks(std::function<bool(int)> isGood, std::function<void(int)> refuse,
                         QObject* parent)
    : QObject(parent), m_isGood(std::move(isGood)), m_refuse(std::move(refuse)) {}

void LeaveChecks::fieldLeft(int addressLine) {
    if (m_messageOpen || m_movingFocus)
        return;
    m_pending.append(addressLine);
    // Each leave starts its own timer; one that fires after the list was emptied does nothing.
    QTimer::singleShot(0, this, &LeaveChecks::settle);
}

bool LeaveChecks::settle() {
    while (!m_pending.isEmpty() && !m_messageOpen) {
        const int addressLine = m_pending.takeFirst();
        if (m_isGood(addressLine))
            continue;
        m_pending.clear();
        m_refuse(addressLine);
        return false;
    }
    return m_pending.isEmpty();
}
