// zolcfg set: settings changed as typing into the window would change them,
// written as Save writes them.
#include "Command.h"

#include "CommandLine.h"
#include "Files.h"
#include "SetValues.h"

#include "FileFormat.h"
#include "Settings.h"
#include "ValueForms.h"

#include <algorithm>
#include <vector>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// Works in stages so that nothing is written unless the whole command holds. All arguments are
// parsed before the file is opened, so a usage error is thrown without touching it. The
// assignments are then applied in the order given to a copy of the settings, the outcome is
// checked, and only the last statement writes.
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
        // indexOf() gives -1 when there is no "=" and 0 when the key is empty; both are usage
        // errors.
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
        // The current value passed in already reflects the assignments before this one, so their
        // order matters. On refusal the result is empty and why holds the reason for the message.
        const std::optional<QString> value =
            typedValue(line, settings.value(a.index), a.value, why);
        if (!value) {
            err(u"zolcfg: "_s + a.argument + u": "_s + lines[a.index].key + u' ' + why + u'\n');
            return Failed;
        }
        // The rule is given all the settings, not just one value, because a change may reach
        // others: 0Dig_Enabled=0 also clears that channel's other flags. That is why the checks
        // below wait until every assignment is in place.
        line.rule->set(line, settings, a.index, *value);
    }
    // A flag the grid would not let a user set (one of a disabled channel,
    // also one a later assignment switched off) is refused rather than
    // dropped. Of a key given twice the last counts.
    for (size_t k = 0; k < assignments.size(); ++k) {
        const Assignment& a = assignments[k];
        const zol::FormatLine& line = lines[a.index];
        // For a key given twice, only the later assignment can match the final value, so the
        // earlier one is not held against it: after a 1 and then a 0 for one flag, just the 0 is
        // compared.
        const bool last = std::none_of(assignments.begin() + qsizetype(k) + 1, assignments.end(),
                                       [&a](const Assignment& b) { return b.index == a.index; });
        const QString why = mayNotStayReason(line);
        // The final value is compared with the argument as typed. If a flag is set to 1 and a
        // later 0Dig_Enabled=0 clears it, the setting holds 0 against a typed 1, and the command
        // fails naming the flag's argument.
        if (!why.isEmpty() && last && settings.value(a.index) != a.value) {
            err(u"zolcfg: "_s + a.argument + u": "_s + line.key + u' ' + why + u'\n');
            return Failed;
        }
    }
    // So is a value of a setting the window shows in one serial mode only
    // (port 2's box) that Save would write otherwise in the mode chosen.
    for (const Assignment& a : assignments) {
        const zol::FormatLine& line = lines[a.index];
        // This also runs after all assignments, since one of them may change the serial mode. The
        // mode that counts is the final one, wherever it stands among the arguments.
        if (line.shownIn != zol::SerialModes::Both &&
            zol::savedValue(settings, a.index) != settings.value(a.index)) {
            err(u"zolcfg: "_s + a.argument + u": "_s + line.key + u" is set only in "_s +
                zol::serialModeName(line.shownIn == zol::SerialModes::Rs232) + u" mode\n"_s);
            return Failed;
        }
    }

    // Checks the settings as a whole, including values that came from the file and were not
    // assigned here, so a valid assignment can still end in Refused.
    if (const std::optional<zol::SaveRefusal> refusal = zol::checkSave(settings)) {
        err(displayName(path) + u": "_s + refusal->message + u'\n');
        return Refused;
    }
    // Without -o the input path is reused, so a FILE of "-" reads standard input and writes the
    // result to standard output.
    return writeFile(args.output.value_or(path), settings);
}

} // namespace

const Command kSetCommand = {
    u"set",
    u"FILE KEY=VALUE... [-o OUT]",
    u"change settings as typing into the window would",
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
    OutputOption,
    2,
    -1,
    set};

} // namespace zolcfg
