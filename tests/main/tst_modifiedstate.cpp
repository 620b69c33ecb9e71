// The window's modified mark and what the questions before losing changes
// ask about: the settings compared once per burst of changes, and the
// session's end settling the changes until the next one.

#include "ModifiedState.h"

#include <QTest>
#include <QWidget>

class TestModifiedState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("Settings[*]"));
        m_comparisons = 0;
        m_modifiedNow = false;
        m_state = new ModifiedState(m_window.get(), [this] {
            ++m_comparisons;
            return m_modifiedNow;
        });
    }

    // An Open or a click changes many controls at once: the mark compares
    // the settings once, after all of them, and follows each later burst.
    void markComparesOnceAfterABurst() {
        m_modifiedNow = true;
        for (int i = 0; i < 5; ++i)
            m_state->settingsMayHaveChanged();
        QCOMPARE(m_comparisons, 0);
        QTRY_VERIFY(m_window->isWindowModified());
        QCoreApplication::processEvents();
        QCOMPARE(m_comparisons, 1);

        m_modifiedNow = false;
        m_state->settingsMayHaveChanged();
        m_state->settingsMayHaveChanged();
        QTRY_VERIFY(!m_window->isWindowModified());
        QCoreApplication::processEvents();
        QCOMPARE(m_comparisons, 2);

        // Open and Save update the mark at once, and the burst's update
        // still comes.
        m_modifiedNow = true;
        m_state->settingsMayHaveChanged();
        m_state->updateMark();
        QVERIFY(m_window->isWindowModified());
        QTRY_COMPARE(m_comparisons, 4);
    }

    // Once the session's end settled the changes, no question asks about
    // them, until the settings change again.
    void sessionEndSettlesUntilTheNextChange() {
        QVERIFY(!m_state->hasChangesToAsk());
        m_modifiedNow = true;
        QVERIFY(m_state->hasChangesToAsk());
        m_state->settleForSessionEnd();
        QVERIFY(!m_state->hasChangesToAsk());
        m_state->updateMark();
        QVERIFY(!m_state->hasChangesToAsk());
        m_state->settingsMayHaveChanged();
        QVERIFY(m_state->hasChangesToAsk());
    }

private:
    std::unique_ptr<QWidget> m_window;
    ModifiedState* m_state = nullptr; // the window's child
    int m_comparisons = 0;
    bool m_modifiedNow = false;
};

QTEST_MAIN(TestModifiedState)
#include "tst_modifiedstate.moc"
