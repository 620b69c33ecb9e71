#pragma once

#include "Commands.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the commands of zolcfg share: a command's entry in the table from
// which the help and the dispatch are made, its command line as parsed, and
// the usage error any of them may give. Each command is a file of its own
// (CheckCommand.cpp, ...) with its handler and its entry.
namespace zolcfg {

// A command line the program cannot run; said on standard error with a hint.
struct UsageError {
    QString message;
};

// The options a command takes beside "-h"/"--help".
enum Option {
    NoOption = 0,
    OutputOption = 1, // "-o OUT", "--output OUT", "--output=OUT"
    NotesOption = 2,  // "--notes"
    JsonOption = 4,   // "--json"
};

// A command's arguments: its operands and the options given.
struct Arguments {
    QStringList operands;
    std::optional<QString> output;
    bool notes = false;
    bool json = false;
    bool help = false;
};

struct Command {
    const char16_t* name;
    const char16_t* usage;   // the arguments after the name
    const char16_t* summary; // the program's help: what the command does
    const char16_t* help;    // the command's help, after its usage line
    int options;             // Option flags beside "--help"
    qsizetype minOperands;
    qsizetype maxOperands; // -1 for any number
    Status (*run)(const Arguments&);
};

extern const Command kDefaultsCommand;
extern const Command kCheckCommand;
extern const Command kDiffCommand;
extern const Command kGetCommand;
extern const Command kShowCommand;
extern const Command kSetCommand;

} // namespace zolcfg
