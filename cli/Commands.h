#pragma once

#include <QByteArray>
#include <QStringList>

namespace zolcfg {

// The exit status of a command.
enum Status {
    Success = 0,
    Refused = 1,      // a file refused
    Differ = Refused, // diff: the two files differ
    Failed = 2,       // a usage error, or a file that cannot be read (an empty one too) or written
    Changed = 3,      // a file Open takes only with changes to what it holds
};

// Runs the command line args (without the program's name): data goes to
// standard output, messages to standard error.
Status run(const QStringList& args);
// The same, with what it writes to standard output and standard error
// collected in out and err: the commands run inside the caller's process,
// as the tests that go through every recorded case run them.
Status runCollected(const QStringList& args, QByteArray& out, QByteArray& err);

} // namespace zolcfg
