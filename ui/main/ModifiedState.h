#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Whether the settings hold changes that are not saved: the window's
// modified mark shows it, and the questions asked before changes would be
// lost (closing, opening another file, the session's end) ask it.
//
// The mark follows the settings once the events of a change are over: an
// Open or a click changes many controls at once, and the settings are
// compared once, when all of it is done. The session's end may settle the
// changes (the user chose Discard, or Save wrote them): from then on no
// question asks about them, until the settings change again.
class ModifiedState final : public QObject {
    Q_OBJECT

public:
    // isModified compares the settings with those last opened or saved;
    // window shows the mark.
    ModifiedState(QWidget* window, std::function<bool()> isModified);

    // The settings may have changed: the mark is updated once the events
    // of the moment are over, however often this is called meanwhile.
    void settingsMayHaveChanged();
    // Updates the mark now.
    void updateMark();

    // True while there are changes that a question must ask about.
    bool hasChangesToAsk() const;
    // The session's end settled the changes: no question asks about them
    // until the settings change again.
    void settleForSessionEnd() { m_settledForSessionEnd = true; }

private:
    QWidget* m_window;
    std::function<bool()> m_isModified;
    bool m_markUpdatePending = false;
    bool m_settledForSessionEnd = false;
};
