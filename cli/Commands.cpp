#include "Commands.h"

#include "ConfigText.h"
#include "FileFormat.h"
#include "ReadNotes.h"
#include "Settings.h"
#include "ValueForms.h"
#include "ValueRules.h"
#include "Windows1252.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// The name that stands for standard input in messages.
const QString kStdinName = u"<stdin>"_s;

void write(FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}
void out(const QString& text) {
    write(stdout, text.toUtf8());
}
void err(const QString& text) {
    write(stderr, text.toUtf8());
}

// A command line the program cannot run; said on standard error with a hint.
struct UsageError {
    QString message;
};

// ---------------------------------------------------------------------------
// Command lines

struct Arguments {
    QStringList operands;
    std::optional<QString> output;
    bool notes = false;
    bool json = false;
    bool help = false;
};

// The options a command takes beside "-h"/"--help".
enum Option {
    NoOption = 0,
    OutputOption = 1, // "-o OUT", "--output OUT", "--output=OUT"
    NotesOption = 2,  // "--notes"
    JsonOption = 4,   // "--json"
};

// The first argument in the place of an option that is none of options as
// the help writes it: a one-letter name after "-", a longer one after "--",
// "--NAME=VALUE" for a long name that takes a value. QCommandLineParser
// reads more than that ("-ho" as "-h -o", "-oOUT" and "-o=OUT" as "-o OUT",
// a name after "-" or "--" alike: "--h", "-notes"), and it names a wrong
// option without its dashes or value, where zolcfg names the whole argument.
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

// Options are "-h"/"--help" and those of options, each where the command
// takes it, before, between or after the operands; "--" ends the options.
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

// The index of a line named by its key with or without its "=".
int lineOf(const QString& key) {
    if (key.isEmpty())
        return -1;
    return zol::lineIndex(key.endsWith(u'=') ? key : key + u'=');
}

// ---------------------------------------------------------------------------
// Files

QString displayName(const QString& path) {
    return path == u"-" ? kStdinName : QDir::toNativeSeparators(path);
}

// The configuration text of path, or of standard input for "-", by the
// rules (and with the refusals) of the window's Open.
QString readInput(const QString& path) {
    return path == u"-" ? zol::readConfigTextFromStandardInput(kStdinName)
                        : zol::readConfigText(path);
}

// The file layer's text as the window's general error report gives it.
QString fileErrorText(const zol::SettingsError& error) {
    QString text = error.message();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// The worse of two statuses: a file that cannot be read, then one refused,
// then one Open changes.
Status worse(Status a, Status b) {
    const auto rank = [](Status s) {
        switch (s) {
        case Success:
            return 0;
        case Changed:
            return 1;
        case Refused:
            return 2;
        case Failed:
            return 3;
        }
        return 3;
    };
    return rank(a) >= rank(b) ? a : b;
}

// A note on what Open does to a file named name: "FILE:LINE: text", or
// "FILE: text" for a key the file lacks.
QString noteLine(const QString& name, const zol::ReadNote& note) {
    const QString where = note.fileLine > 0 ? name + u':' + QString::number(note.fileLine) : name;
    return where + u": "_s + note.text + u'\n';
}

// A file read as Open reads it, or the status of why not (said on standard
// error), with its text.
struct Opened {
    std::optional<zol::Settings> settings;
    Status status = Success;
    QString text;
};

// The text of a file, or nothing when it cannot be read (said on standard
// error).
std::optional<QString> readReported(const QString& path) {
    try {
        return readInput(path);
    } catch (const zol::SettingsError& error) {
        err(fileErrorText(error) + u'\n');
        return std::nullopt;
    }
}

// The status of a file Open refuses: an empty file is one that cannot be
// read.
Status refusalStatus(const zol::OpenRefusal& refusal) {
    return refusal.kind == zol::OpenRefusal::Empty ? Failed : Refused;
}

// With a report, what reading did to each line, as readSettings() gives it
// (its values are in the text Opened holds).
Opened openFile(const QString& path, zol::ReadReport* report = nullptr) {
    const QString name = displayName(path);
    std::optional<QString> text = readReported(path);
    if (!text)
        return {std::nullopt, Failed, {}};
    Opened opened{std::nullopt, Success, std::move(*text)};
    zol::ReadResult result = zol::readSettings(opened.text, zol::Settings(), report);
    if (!result.settings) {
        err(name + u": "_s + result.refusal->message(name) + u'\n');
        opened.status = refusalStatus(*result.refusal);
        return opened;
    }
    opened.settings = std::move(result.settings);
    return opened;
}

// Writes settings as Save writes them to path ("-": standard output).
Status writeFile(const QString& path, const zol::Settings& settings) {
    const QString text = zol::writeSettings(settings);
    if (path == u"-") {
        write(stdout, zol::encodeWindows1252(text));
        return Success;
    }
    try {
        zol::writeConfigText(path, text);
    } catch (const zol::SettingsError& error) {
        err(u"Error saving file: "_s + fileErrorText(error) + u'\n');
        return Failed;
    }
    return Success;
}

// ---------------------------------------------------------------------------
// Commands

Status defaults(const Arguments& args) {
    return writeFile(args.output.value_or(u"-"_s), zol::Settings());
}

Status check(const Arguments& args) {
    Status worst = Success;
    for (const QString& path : args.operands) {
        const QString name = displayName(path);
        const std::optional<QString> text = readReported(path);
        if (!text) {
            worst = worse(worst, Failed);
            continue;
        }
        // What reading did is counted, not worded: the notes' sentences are
        // made only for --notes.
        zol::ReadReport report;
        const zol::ReadResult result = zol::readSettings(*text, zol::Settings(), &report);
        if (!result.settings) {
            const zol::OpenRefusal& refusal = *result.refusal;
            const Status status = refusalStatus(refusal);
            const QString line = name + u": "_s + refusal.message(name) + u'\n';
            if (status == Failed) {
                err(line);
            } else {
                out(line);
                if (args.notes)
                    out(noteLine(name, zol::refusalNote(refusal)));
            }
            worst = worse(worst, status);
            continue;
        }
        // Open's message, then Save's.
        const QString changes = zol::readChangesSentence(name, report);
        if (!changes.isEmpty()) {
            out(name + u": "_s + changes + u'\n');
            worst = worse(worst, Changed);
        }
        const std::optional<zol::SaveRefusal> refusal = zol::checkSave(*result.settings);
        if (refusal) {
            out(name + u": "_s + refusal->message + u'\n');
            worst = worse(worst, Refused);
        }
        if (changes.isEmpty() && !refusal)
            out(name + u": ok\n"_s);
        if (args.notes) {
            for (const zol::ReadNote& note : zol::readNotes(result, report))
                out(noteLine(name, note));
        }
    }
    return worst;
}

QString shownValue(const QString& value) {
    return value.isEmpty() ? u"\"\""_s : value;
}

Status diff(const Arguments& args) {
    const Opened a = openFile(args.operands[0]);
    const Opened b = openFile(args.operands[1]);
    if (!a.settings || !b.settings)
        return worse(a.status, b.status);
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    Status status = Success;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (zol::deviceReadsSame(*a.settings, *b.settings, i))
            continue;
        const QString& va = a.settings->value(i);
        const QString& vb = b.settings->value(i);
        out(lines[i].key + u"  "_s + lines[i].name + u"  "_s + shownValue(va) + u" → "_s +
            shownValue(vb) + u'\n');
        status = Differ;
    }
    return status;
}

Status get(const Arguments& args) {
    QList<int> indexes;
    for (const QString& key : args.operands.mid(1)) {
        const int index = lineOf(key);
        if (index < 0)
            throw UsageError{u"unknown key: "_s + key};
        indexes.append(index);
    }
    zol::ReadReport report;
    const Opened opened = openFile(args.operands[0], &report);
    if (!opened.settings)
        return opened.status;
    for (const int index : indexes)
        out(opened.settings->value(index) + u'\n');

    // A key whose setting Open reads otherwise than the file holds it (one
    // the file lacks, a value clamped, rounded or cut) or that appears twice
    // is said on standard error, as check --notes says it.
    const QString name = displayName(args.operands[0]);
    Status status = Success;
    std::vector<zol::ReadNote> notes;
    QList<int> told;
    for (const int index : indexes) {
        const bool repeated =
            std::any_of(report.ignored.cbegin(), report.ignored.cend(), [index](const auto& i) {
                return i.kind == zol::ReadReport::Repeat && i.line == index;
            });
        if (told.contains(index) ||
            (!zol::ReadReport::changes(report.lines[size_t(index)]) && !repeated))
            continue;
        if (notes.empty())
            notes = zol::readNotes(opened.text);
        for (const zol::ReadNote& note : notes) {
            if (note.line == index)
                err(noteLine(name, note));
        }
        told.append(index);
        status = Changed;
    }
    return status;
}

QString jsonString(const QString& text) {
    QString s = u"\""_s;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            s += u'\\' + c;
        else if (c.unicode() < 0x20)
            s += u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return s + u'"';
}

Status show(const Arguments& args) {
    const Opened opened = openFile(args.operands[0]);
    if (!opened.settings)
        return opened.status;
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    QString text;
    if (args.json) {
        text += u'{';
        for (int i = 0; i < int(lines.size()); ++i) {
            text += (i ? u",\n  "_s : u"\n  "_s) + jsonString(lines[i].key.chopped(1)) + u": "_s +
                    jsonString(opened.settings->value(i));
        }
        text += u"\n}\n"_s;
    } else {
        for (int i = 0; i < int(lines.size()); ++i)
            text += lines[i].key + u"  "_s + lines[i].name + u"  "_s + opened.settings->value(i) +
                    u'\n';
    }
    out(text);
    return Success;
}

// ---------------------------------------------------------------------------
// set

Status set(const Arguments& args) {
    struct Assignment {
        int index;
        QString argument;
        QString value;
    };
    std::vector<Assignment> assignments;
    for (const QString& argument : args.operands.mid(1)) {
        // KEY=VALUE or KEY==VALUE: no key holds "=" but as its last
        // character, so a second "=" straight after the first is the key's.
        const qsizetype equals = argument.indexOf(u'=');
        if (equals <= 0)
            throw UsageError{u"not KEY=VALUE: "_s + argument};
        const qsizetype keyEnd =
            argument.size() > equals + 1 && argument[equals + 1] == u'=' ? equals + 1 : equals;
        const QString key = argument.left(keyEnd);
        const int index = lineOf(key);
        if (index < 0)
            throw UsageError{u"unknown key: "_s + key};
        assignments.push_back({index, argument, argument.mid(keyEnd + 1)});
    }

    const QString& path = args.operands[0];
    const Opened opened = openFile(path);
    if (!opened.settings)
        return opened.status;
    zol::Settings settings = *opened.settings;
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    for (const Assignment& a : assignments) {
        QString why;
        const zol::FormatLine& line = lines[a.index];
        const std::optional<QString> value =
            line.rule->valueAsTyped(line, settings.value(a.index), a.value, why);
        if (!value) {
            err(u"zolcfg: "_s + a.argument + u": "_s + lines[a.index].key + u' ' + why + u'\n');
            return Failed;
        }
        line.rule->set(line, settings, a.index, *value);
    }
    // A flag the grid would not let a user set (one of a disabled channel,
    // also one a later assignment switched off) is refused rather than
    // dropped. Of a key given twice the last counts.
    for (size_t k = 0; k < assignments.size(); ++k) {
        const Assignment& a = assignments[k];
        const zol::FormatLine& line = lines[a.index];
        const bool last = std::none_of(assignments.begin() + qsizetype(k) + 1, assignments.end(),
                                       [&a](const Assignment& b) { return b.index == a.index; });
        const QString why = line.rule->setMayNotStayReason();
        if (!why.isEmpty() && last && settings.value(a.index) != a.value) {
            err(u"zolcfg: "_s + a.argument + u": "_s + line.key + u' ' + why + u'\n');
            return Failed;
        }
    }
    // So is a value of a setting the window shows in one serial mode only
    // (port 2's box) that Save would write otherwise in the mode chosen.
    const zol::FormatLine& mode = lines[size_t(zol::lineIndex(zol::Line::SerialIsRs232))];
    for (const Assignment& a : assignments) {
        const zol::FormatLine& line = lines[a.index];
        if (line.shownIn != zol::SerialModes::Both &&
            zol::savedValue(settings, a.index) != settings.value(a.index)) {
            err(u"zolcfg: "_s + a.argument + u": "_s + line.key + u" is set only in "_s +
                mode.items.value(line.shownIn == zol::SerialModes::Rs232 ? 0 : 1) + u" mode\n"_s);
            return Failed;
        }
    }

    if (const std::optional<zol::SaveRefusal> refusal = zol::checkSave(settings)) {
        err(displayName(path) + u": "_s + refusal->message + u'\n');
        return Refused;
    }
    return writeFile(args.output.value_or(path), settings);
}

// ---------------------------------------------------------------------------
// The commands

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

const Command kCommands[] = {
    {u"defaults", u"[-o OUT]", u"the file Save writes right after start-up",
     uR"(Writes the settings file that Save writes right after the window starts: the
factory settings. To standard output, or to OUT (replaced safely).
)",
     OutputOption, 0, 0, defaults},
    {u"check", u"FILE... [--notes]", u"whether Open and Save take each file",
     uR"(Says on standard output what the window would say of each file: "FILE: ok"
when Open takes it without a word and Save writes it. Otherwise "FILE: " and
each message the window gives, one a line:
  Open refuses it (not a settings file, a ratio value that is missing or
    out of range): Open's message (exit status 1);
  Open takes it but changes settings or skips lines (a missing key, a value
    out of range, an item the list lacks, an unknown key): Open's sentence,
    "Reading FILE changed 70 of its settings." (exit status 3);
  Save refuses it (an address, a list with no item, the same interface
    twice): Save's message (exit status 1).
A file that cannot be read, an empty one too, is reported on standard error
(exit status 2). The other files are still checked; the status is the worst
of all: 2, then 1, then 3.

  --notes   also list what Open does to each file, one line each
            ("FILE:LINE: ..." or, for a missing key, "FILE: ..."): for a
            refused file the line and key that refused it; for a file
            Open takes each thing it changes, told in its message or not:
            a value clamped, rounded or cut, a number or list position
            that Save writes in another form ("01" or "+1" as 1, "1.5" as
            1.50), a list text matched in another case, a flag that is not
            1 or that its digital I/O channel cannot hold, port 2 enabled
            in RS422 / RS485 mode (Save writes it off), a missing key, a
            key that appears twice (the first counts), an unknown key
            (ignored).
)",
     NotesOption, 1, -1, check},
    {u"diff", u"A B", u"the settings that differ between two files",
     uR"(One line per setting whose value differs, in the file's order: the key, the
setting's name as the window shows it, the value in A and the value in B:
  Ethernet_IP=  Network › Ethernet › IP Address  192.168.1.1 → 10.0.0.5
Values are compared as Open reads them and the device then reads what Save
writes: a number in two forms is one value ("0" and "0.00", "-3.5" and
"-3.50"), and port 2's "Enabled" outside RS232 mode is the 0 that Save
writes whatever the file says. Exit status 0 when none differs, 1 when some
do (or a file is refused).
)",
     NoOption, 2, 2, diff},
    {u"get", u"FILE KEY...", u"values of settings",
     uR"(The value of each KEY as Open reads it, one per line. KEY is the file's key,
with or without its "=" (Ethernet_IP or Ethernet_IP=). A KEY whose value Open
changes (one the file lacks, a value clamped, rounded or cut, an item the list
lacks) or that appears twice in the file is said on standard error as
"check --notes" says it, and the exit status is then 3.
)",
     NoOption, 2, -1, get},
    {u"show", u"FILE [--json]", u"every setting with its name and value",
     uR"(Every setting as Open reads it, in the file's order: the key, the setting's
name and its value.

  --json    one JSON object of key (without "=") to value instead
)",
     JsonOption, 1, 1, show},
    {u"set", u"FILE KEY=VALUE... [-o OUT]", u"change settings as typing into the window would",
     uR"(Changes the named settings as typing VALUE into its field and leaving it
would, then writes the file as Save does. Where typing would silently drop
a character (a letter in an address, a blank, "." in a whole number, an
exponent), set refuses the value instead: a script learns of its mistake.
KEY is the file's key, with or without its own "=", and one "=" follows it:
Ethernet_IP=10.0.0.5 and Ethernet_IP==10.0.0.5 both set Ethernet_IP= to
10.0.0.5. So "==" after the key is always the key's "=" and the separator,
and a value that begins with
"=" needs the key's "=" written: Wifi_Password===abc sets "=abc".
  text       characters an address does not take are refused, and so is a
             character a settings file cannot hold (one outside Windows-1252,
             or the control character 26), which the window's field leaves
             out; a text is cut at a line break and to %TEXT_MAX% characters
  number     read as a two-decimal field reads typing, in every locale:
             "." or "," as the decimal mark ("-12.5" or "-12,5"), one mark
             at most, none in a whole number, no thousands separators;
             rounded to the field's step of 1 or 0.01 and brought into its
             range; empty gives the minimum
  list       an item's text, ignoring case; a list written as a position
             also takes the position (0, 1, ...)
  flag       1 or 0; a 1 the window would not let a user tick is refused:
             a digital I/O flag of a disabled channel, port 2 in RS422 /
             RS485 mode. A digital I/O flag changes its row as a click on
             the grid would: 0Dig_Enabled=0 clears the channel's other
             flags, 0Dig_Enabled=1 makes a disabled channel a plain input.
Without -o, FILE is replaced safely: the earlier file survives any failure.
An unknown key or a value a field cannot take is an error (exit status 2); a
file Save refuses gets Save's message (exit status 1). In both cases nothing
is written.

  -o OUT    write to OUT instead ("-" for standard output)
)",
     OutputOption, 2, -1, set},
};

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
    for (const Command& command : kCommands) {
        QString line = u"  "_s + usageLine(command);
        if (line.size() < kSummaryColumn)
            line = line.leftJustified(kSummaryColumn);
        else
            line += u'\n' + QString(kSummaryColumn, u' ');
        commands += line + QString::fromUtf16(command.summary) + u'\n';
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
    for (const Command& command : kCommands) {
        if (name == QStringView(command.name))
            return &command;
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

} // namespace zolcfg
