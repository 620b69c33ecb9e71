#pragma once

#include "Process.h"

#include <QApplication>

#include <chrono>
#include <functional>

class QWidget;

namespace zol::bench {

// The process's peak resident memory so far (VmHWM), in KiB.
long long peakResidentKiB();

// An application that tells when a widget's pixels have been painted: after
// an event delivered from the event loop (an expose, an update request) has
// painted the watched widget and the backing store has been flushed, the
// callback runs once.
class FrameWatchingApplication final : public QApplication {
public:
    FrameWatchingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Runs done once, at the end of the first dispatch that painted widget.
    void watchFirstFrame(QWidget* widget, std::function<void()> done);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QWidget* m_watched = nullptr;
    std::function<void()> m_done;
    bool m_painted = false;
    int m_depth = 0;
};

} // namespace zol::bench
