#pragma once

#include "Command.h"

#include <QString>
#include <QStringList>

namespace zolcfg {

// The arguments after a command's name (command): "-h"/"--help" and the
// options the command takes, before, between or after the operands; "--"
// ends the options. Throws a UsageError for an option the command does not
// take or one written otherwise than its help writes it, and for "-o" with
// no file name.
Arguments parseArguments(const QString& command, int options, const QStringList& args);

// The index of the line a command line names by its key, with or without
// its "="; -1 for none.
int lineOf(const QString& key);

} // namespace zolcfg
