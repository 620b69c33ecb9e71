#include "FramePainted.h"

#include <QEvent>
#include <QWidget>

#include <fstream>
#include <string>

namespace zol::bench {

long long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

void FrameWatchingApplication::watchFirstFrame(QWidget* widget, std::function<void()> done) {
    m_watched = widget;
    m_done = std::move(done);
    m_painted = false;
}

bool FrameWatchingApplication::notify(QObject* receiver, QEvent* event) {
    if (m_watched && event->type() == QEvent::Paint && receiver == m_watched)
        m_painted = true;
    ++m_depth;
    const bool result = QApplication::notify(receiver, event);
    --m_depth;
    // A widget is painted into the backing store and flushed within the one
    // dispatch that painted it, so the frame is on screen once the outermost
    // dispatch returns.
    if (m_depth == 0 && m_painted && m_watched) {
        m_watched = nullptr;
        m_painted = false;
        auto done = std::move(m_done);
        done();
    }
    return result;
}

} // namespace zol::bench
