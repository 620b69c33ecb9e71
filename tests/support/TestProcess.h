#pragma once
// A program that a test starts (zolcfg, the editor, a packaging tool) ends
// with the test: it is waited for with a bound, and one still running when
// the scope is left, on any path (a failed check returns early), is killed
// and waited for again. Nothing a test starts outlives it.
#include <QProcess>

class TestProcess {
public:
    // How long a program may take to end by itself: generous, since a busy
    // machine or Wine can be slow, and a program that ends never waits for it.
    static constexpr int kFinishWait = 120'000;
    // How long a killed program is given to be gone.
    static constexpr int kKillWait = 10'000;

    TestProcess() = default;
    ~TestProcess() { end(); }
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    QProcess& process() { return m_process; }
    QProcess* operator->() { return &m_process; }

    // Starts program; false (with the reason in errorString()) when it does
    // not start.
    bool start(const QString& program, const QStringList& arguments) {
        m_process.start(program, arguments);
        return m_process.waitForStarted(kFinishWait);
    }

    // Waits up to msecs for the program to end by itself. False when it was
    // never started or did not end in time; it is then killed.
    bool finish(int msecs = kFinishWait) {
        if (m_process.error() == QProcess::FailedToStart)
            return false;
        if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(msecs))
            return true;
        m_timedOut = true;
        end();
        return false;
    }

    // Why the program gave no result, for a test's log: it did not start,
    // did not end in time, or crashed; empty when it ended by itself.
    QString failure() const {
        if (m_process.error() == QProcess::FailedToStart)
            return QStringLiteral("did not start: ") + m_process.errorString();
        if (m_timedOut)
            return QStringLiteral("did not end within %1 s and was killed").arg(kFinishWait / 1000);
        if (m_process.state() != QProcess::NotRunning)
            return QStringLiteral("is still running");
        if (m_process.exitStatus() == QProcess::CrashExit)
            return QStringLiteral("crashed (exit code %1): %2")
                .arg(m_process.exitCode())
                .arg(m_process.errorString());
        return {};
    }

    // Kills the program if it still runs, and waits for it to be gone.
    void end() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(kKillWait);
    }

private:
    QProcess m_process;
    bool m_timedOut = false;
};
