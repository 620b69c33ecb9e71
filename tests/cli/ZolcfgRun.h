#pragma once

// zolcfg as a user runs it: the real program in a process of its own.

#include "../support/TestProcess.h"

#include <QByteArray>
#include <QStringList>

namespace zolcfgrun {

struct Result {
    int status = -1; // -1: it did not start, crashed or did not end
    QByteArray out;
    QByteArray err;
};

// Runs zolcfg with args, input on its standard input.
inline Result run(const QStringList& args, const QByteArray& input = {}) {
    TestProcess zolcfg;
    // A run that gives no result says why and with what, beside the check
    // that then fails.
    const auto failed = [&] {
        qWarning("zolcfg %s %s", qPrintable(args.join(u' ')), qPrintable(zolcfg.failure()));
        return Result{};
    };
    if (!zolcfg.start(QStringLiteral(ZOLCFG_PATH), args))
        return failed();
    zolcfg->write(input);
    zolcfg->closeWriteChannel();
    if (!zolcfg.finish() || zolcfg->exitStatus() != QProcess::NormalExit)
        return failed();
    return {zolcfg->exitCode(), zolcfg->readAllStandardOutput(), zolcfg->readAllStandardError()};
}

} // namespace zolcfgrun
