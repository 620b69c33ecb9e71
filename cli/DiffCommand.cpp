// zolcfg diff: the settings that differ between two files, as the device
// reads them.
#include "Command.h"

#include "Files.h"

#include "FileFormat.h"
#include "Settings.h"

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

QString shownValue(const QString& value) {
    return value.isEmpty() ? u"\"\""_s : value;
}

Status diff(const Arguments& args) {
    const Opened a = openFile(args.operands[0]);
    const Opened b = openFile(args.operands[1]);
    // Both files are opened before either result is looked at, so one run reports what is wrong
    // with each. With A refused (1) and B unreadable (2), worse() makes the exit status 2.
    if (!a.settings || !b.settings)
        return worse(a.status, b.status);
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    Status status = Success;
    for (int i = 0; i < int(lines.size()); ++i) {
        // Skipping here, before anything is printed, is what keeps the status at Success for files
        // that differ only in how a value is written: "0" against "0.00" prints no line.
        if (zol::deviceReadsSame(*a.settings, *b.settings, i))
            continue;
        const QString& va = a.settings->value(i);
        const QString& vb = b.settings->value(i);
        // shownValue() turns an empty value into a pair of quotes, so neither side of the arrow is
        // ever blank.
        out(lines[i].key + u"  "_s + lines[i].name + u"  "_s + shownValue(va) + u" → "_s +
            shownValue(vb) + u'\n');
        status = Differ;
    }
    return status;
}

} // namespace

// diff() indexes operands 0 and 1 without a check of its own, so it relies on the operand limits
// of 2 and 2 given here.
const Command kDiffCommand = {
    u"diff",
    u"A B",
    u"the settings that differ between two files",
    uR"(One line per setting whose value differs, in the file's order: the key, the
setting's name as the window shows it, the value in A and the value in B:
  Ethernet_IP=  Network › Ethernet › IP Address  192.168.1.1 → 10.0.0.5
Values are compared as Open reads them and the device then reads what Save
writes: a number in two forms is one value ("0" and "0.00", "-3.5" and
"-3.50"), and port 2's "Enabled" outside RS232 mode is the 0 that Save
writes whatever the file says. Exit status 0 when none differs, 1 when some
do (or a file is refused).
)",
    NoOption,
    2,
    2,
    diff};

} // namespace zolcfg
