#include "CommandLine.h"

#include "Settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <optional>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// The first argument in the place of an option that is none of options as
// the help writes it: a one-letter name after "-", a longer one after "--",
// "--NAME=VALUE" for a long name that takes a value. QCommandLineParser
// reads more than that ("-ho" as "-h -o", "-oOUT" and "-o=OUT" as "-o OUT",
// "--h" as "-h"), and where it refuses an argument it names one letter of
// it ("-notes": "Unknown option 'n'") or says so in its own words, where
// zolcfg names the whole argument.
std::optional<QString> firstUnknownOption(const QList<QCommandLineOption>& options,
                                          const QStringList& args) {
    QStringList flags;       // an option alone
    QStringList withValue;   // an option whose value is the next argument
    QStringList valuePrefix; // "--NAME=": an option and its value in one
    for (const QCommandLineOption& option : options) {
        const bool takesValue = !option.valueName().isEmpty();
        for (const QString& name : option.names()) {
            const QString word = (name.size() == 1 ? u"-"_s : u"--"_s) + name;
            (takesValue ? withValue : flags).append(word);
            if (takesValue && name.size() > 1)
                valuePrefix.append(word + u'=');
        }
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--")
            break;
        if (arg == u"-" || !arg.startsWith(u'-') || flags.contains(arg))
            continue;
        if (withValue.contains(arg))
            ++i; // the value, whatever it begins with
        else if (std::none_of(valuePrefix.cbegin(), valuePrefix.cend(),
                              [&arg](const QString& prefix) { return arg.startsWith(prefix); }))
            return arg;
    }
    return std::nullopt;
}

} // namespace

Arguments parseArguments(const QString& command, int options, const QStringList& args) {
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption output(QStringList{u"o"_s, u"output"_s}, QString(), u"OUT"_s);
    const QCommandLineOption notes(u"notes"_s);
    const QCommandLineOption json(u"json"_s);
    QList<QCommandLineOption> taken{help};
    if (options & OutputOption)
        taken.append(output);
    if (options & NotesOption)
        taken.append(notes);
    if (options & JsonOption)
        taken.append(json);

    if (const std::optional<QString> unknown = firstUnknownOption(taken, args))
        throw UsageError{u"unknown option for "_s + command + u": "_s + *unknown};
    QCommandLineParser parser;
    parser.addOptions(taken);
    // Every option is known by now: what the parser can still refuse is an
    // "-o" or "--output" with no argument after it. (parse() skips the first
    // argument as the program's name.)
    if (!parser.parse(QStringList{command} + args))
        throw UsageError{args.last() + u" needs a file name"_s};

    Arguments parsed;
    parsed.operands = parser.positionalArguments();
    parsed.help = parser.isSet(help);
    // Of an option given twice the last counts.
    if ((options & OutputOption) && parser.isSet(output)) {
        parsed.output = parser.value(output);
        if (parsed.output->isEmpty())
            throw UsageError{u"the output file name is empty"_s};
    }
    parsed.notes = (options & NotesOption) && parser.isSet(notes);
    parsed.json = (options & JsonOption) && parser.isSet(json);
    return parsed;
}

int lineOf(const QString& key) {
    if (key.isEmpty())
        return -1;
    return zol::lineIndex(key.endsWith(u'=') ? key : key + u'=');
}

} // namespace zolcfg
