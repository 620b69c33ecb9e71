// The checks run on leaving a field: in the order the fields were left,
// once the focus change is over or when a command asks, one message for one
// leave, and none while the program moves the focus itself.

#include "LeaveChecks.h"

#include <QSet>
#include <QTest>

class TestLeaveChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_refused.clear();
        m_queue = std::make_unique<LeaveChecks>([this](int line) { return !m_bad.contains(line); },
                                                [this](int line) {
                                                    // Telling the user opens a message and moves
                                                    // the focus back; the field the focus leaves on
                                                    // the way starts no check.
                                                    const auto open = m_queue->messageOpen();
                                                    m_refused.append(line);
                                                    m_queue->fieldLeft(line + 100);
                                                });
    }

    // A command settles what is pending first; the first refusal stops it
    // and drops the checks left after it.
    void commandSettlesInOrder() {
        m_queue->fieldLeft(1);
        m_queue->fieldLeft(2);
        m_queue->fieldLeft(3);
        QVERIFY(!m_queue->settle());
        QCOMPARE(m_refused, QList<int>{2});
        QVERIFY(m_queue->settle());
        QTest::qWait(1);
        QCOMPARE(m_refused, QList<int>{2});
    }

    // Left alone, the check runs once the focus change is over, not inside it.
    void checkRunsAfterTheFocusChange() {
        m_queue->fieldLeft(3);
        QVERIFY(m_refused.isEmpty());
        QTRY_COMPARE(m_refused, QList<int>{3});
    }

    // While a message is open nothing is checked, and a command waits;
    // while the program moves the focus, leaving a field starts nothing.
    void quietWhileMessageOrFocusMove() {
        m_queue->fieldLeft(2);
        {
            const auto open = m_queue->messageOpen();
            m_queue->fieldLeft(3);
            QVERIFY(!m_queue->settle());
            QVERIFY(m_refused.isEmpty());
        }
        QVERIFY(!m_queue->settle());
        QCOMPARE(m_refused, QList<int>{2});
        {
            const auto moving = m_queue->movingFocus();
            m_queue->fieldLeft(3);
        }
        QVERIFY(m_queue->settle());
        QTest::qWait(1);
        QCOMPARE(m_refused, QList<int>{2});
    }

private:
    const QSet<int> m_bad{2, 3};
    QList<int> m_refused;
    std::unique_ptr<LeaveChecks> m_queue;
};

QTEST_MAIN(TestLeaveChecks)
#include "tst_leavechecks.moc"
