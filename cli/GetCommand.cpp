// zolcfg get: values of settings as Open reads them, and what Open changes
// of them.
#include "Command.h"

#include "CommandLine.h"
#include "Files.h"

#include "ReadNotes.h"
#include "Settings.h"

#include <algorithm>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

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

} // namespace

const Command kGetCommand = {
    u"get",
    u"FILE KEY...",
    u"values of settings",
    uR"(The value of each KEY as Open reads it, one per line. KEY is the file's key,
with or without its "=" (Ethernet_IP or Ethernet_IP=). A KEY whose value Open
changes (one the file lacks, a value clamped, rounded or cut, an item the list
lacks) or that appears twice in the file is said on standard error as
"check --notes" says it, and the exit status is then 3.
)",
    NoOption,
    2,
    -1,
    get};

} // namespace zolcfg
