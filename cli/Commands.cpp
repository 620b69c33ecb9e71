// The program's commands in the order its help lists them, the help made
// from them, and the dispatch. Each command is a file of its own
// (DefaultsCommand.cpp, CheckCommand.cpp, ...); the command line's options
// are read in CommandLine.cpp, files and streams in Files.cpp.
#include "Commands.h"

#include "Command.h"
#include "CommandLine.h"
#include "Files.h"

#include "ValueRules.h"

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

const Command* const kCommands[] = {&kDefaultsCommand, &kCheckCommand, &kDiffCommand,
                                    &kGetCommand,      &kShowCommand,  &kSetCommand};

QString usageLine(const Command& command) {
    return QString::fromUtf16(command.name) + u' ' + QString::fromUtf16(command.usage);
}

// A command's help; "%TEXT_MAX%" in it stands for the most characters a text
// field holds.
QString commandHelp(const Command& command) {
    return u"Usage: zolcfg "_s + usageLine(command) + u"\n\n"_s +
           QString::fromUtf16(command.help)
               .replace(u"%TEXT_MAX%"_s, QString::number(zol::kTextFieldMaxChars));
}

// The program's help: each command's usage with what it does beside it
// (below it when the usage is too long).
QString programHelp() {
    constexpr qsizetype kSummaryColumn = 32;
    QString commands;
    for (const Command* command : kCommands) {
        QString line = u"  "_s + usageLine(*command);
        if (line.size() < kSummaryColumn)
            line = line.leftJustified(kSummaryColumn);
        else
            line += u'\n' + QString(kSummaryColumn, u' ');
        commands += line + QString::fromUtf16(command->summary) + u'\n';
    }
    return uR"(Usage: zolcfg COMMAND [ARGUMENTS]

Reads, checks, compares and writes ZOL4 settings files (*.cfg) by the same
rules as the ZOL Configurator window.

Commands:
)"_s + commands +
           uR"(
KEY is the file's key with or without its own "=": Ethernet_IP=10.0.0.5 and
Ethernet_IP==10.0.0.5 are the same ("zolcfg set --help" says more).
"-" stands for standard input (and for standard output after -o).
Data goes to standard output, messages to standard error.
Exit status:
  0  success
  1  a file refused (by Open or Save), or files that differ (diff)
  2  a usage error, or a file that cannot be read (an empty one too) or
     written
  3  a file Open takes only with changes to its settings or lines (check),
     a key whose value Open changes or that appears twice (get)

Options:
  -h, --help     this help; "zolcfg COMMAND --help" for a command
  --version      the program's version
)"_s;
}

const Command* findCommand(const QString& name) {
    for (const Command* command : kCommands) {
        if (name == QStringView(command->name))
            return command;
    }
    return nullptr;
}

} // namespace

Status run(const QStringList& args) {
    try {
        if (args.isEmpty())
            throw UsageError{u"no command"_s};
        const QString& name = args.first();
        if (name == u"-h" || name == u"--help" || name == u"help") {
            out(programHelp());
            return Success;
        }
        if (name == u"--version") {
            out(u"zolcfg " ZOL_VERSION "\n"_s);
            return Success;
        }
        const Command* command = findCommand(name);
        if (!command)
            throw UsageError{
                (name.startsWith(u'-') ? u"unknown option: "_s : u"unknown command: "_s) + name};
        const Arguments parsed = parseArguments(name, command->options, args.mid(1));
        if (parsed.help) {
            out(commandHelp(*command));
            return Success;
        }
        const qsizetype count = parsed.operands.size();
        if (count < command->minOperands ||
            (command->maxOperands >= 0 && count > command->maxOperands))
            throw UsageError{name + u": wrong number of arguments"_s};
        return command->run(parsed);
    } catch (const UsageError& error) {
        err(u"zolcfg: "_s + error.message + u"\nTry \"zolcfg --help\".\n"_s);
        return Failed;
    }
}

Status runCollected(const QStringList& args, QByteArray& out, QByteArray& err) {
    const CollectedOutput collected(out, err);
    return run(args);
}

} // namespace zolcfg
