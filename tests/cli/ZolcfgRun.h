#pragma once

// zolcfg as a user runs it: the real program in a process of its own.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace zolcfgrun {

struct Result {
    int status = -1; // -1: it did not start, crashed or did not end
    QByteArray out;
    QByteArray err;
};

// Runs zolcfg with args, input on its standard input.
inline Result run(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(ZOLCFG_PATH), args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace zolcfgrun
