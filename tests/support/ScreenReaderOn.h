#pragma once

#include <QAccessible>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Switches Qt's accessibility on as a screen reader switches it on, with
// handler told every update, for as long as the object lives. isOn() is
// false where the platform has no accessibility (nothing is switched on).
class ScreenReaderOn {
public:
    explicit ScreenReaderOn(QAccessible::UpdateHandler handler)
        : m_platform(QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        if (!m_platform)
            return;
        QAccessible::installUpdateHandler(handler);
        m_platform->setActive(true);
    }
    ~ScreenReaderOn() {
        if (!m_platform)
            return;
        m_platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    Q_DISABLE_COPY_MOVE(ScreenReaderOn)

    bool isOn() const { return m_platform != nullptr; }

private:
    QPlatformAccessibility* m_platform;
};
