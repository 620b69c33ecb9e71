// zolcfg check: what the window says of each file, Open's message and then
// Save's, with --notes what Open does to each line.
#include "Command.h"

#include "Files.h"

#include "ReadNotes.h"
#include "Settings.h"

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// Takes each operand through reading, Open's rules and Save's check before going on to the next. A
// file that fails at one stage skips the later ones through continue, and its status is merged
// into worst, so the loop still reaches the remaining files.
Status check(const Arguments& args) {
    Status worst = Success;
    for (const QString& path : args.operands) {
        const QString name = displayName(path);
        // A missing value means the read failed and the error is already on standard error, so
        // only the status is left to record. An empty text is still a value and goes on to
        // readSettings().
        const std::optional<QString> text = readReported(path);
        if (!text) {
            worst = worse(worst, Failed);
            continue;
        }
        // What reading did is counted, not worded: the notes' sentences are
        // made only for --notes.
        zol::ReadReport report;
        // Settings and report are new for each file, so nothing read from one operand carries over
        // to the next.
        const zol::ReadResult result = zol::readSettings(*text, zol::Settings(), &report);
        if (!result.settings) {
            const zol::OpenRefusal& refusal = *result.refusal;
            const Status status = refusalStatus(refusal);
            const QString line = name + u": "_s + refusal.message(name) + u'\n';
            // Failed here means an empty file: its message goes to standard error, as for an
            // unreadable one, and it gets no note even with --notes.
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
        // Runs even when Open changed something, so one file can print both messages. Changed
        // followed by Refused leaves worst at Refused, since worse() ranks them 1 and 2.
        const std::optional<zol::SaveRefusal> refusal = zol::checkSave(*result.settings);
        if (refusal) {
            out(name + u": "_s + refusal->message + u'\n');
            worst = worse(worst, Refused);
        }
        // Depends on the two messages alone, so with --notes an "ok" line can still be followed by
        // notes.
        if (changes.isEmpty() && !refusal)
            out(name + u": ok\n"_s);
        if (args.notes) {
            for (const zol::ReadNote& note : zol::readNotes(result, report))
                out(noteLine(name, note));
        }
    }
    return worst;
}

} // namespace

// The extern declaration in Command.h gives this const object external linkage; without it the
// table could not refer to it. The values follow the field order of Command: at least 1 operand,
// and -1 for no upper limit.
const Command kCheckCommand = {
    u"check",
    u"FILE... [--notes]",
    u"whether Open and Save take each file",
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
    NotesOption,
    1,
    -1,
    check};

} // namespace zolcfg
