/*
 * Turns what reading a configuration text did to it into sentences for the user. readNotes() reads
 * the text again with a report of its own, then pairs each entry of that report with the format
 * line at the same index to word a note. readChangesMessage() takes its counts from the caller's
 * report but its details from readNotes(), so the text and previous settings passed in must be the
 * ones that report came from, or the two disagree.
 */
#include "ReadNotes.h"

#include "ConfigText.h"
#include "ValueForms.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace zol {
namespace {

// The quotes keep an empty value visible in a note, as "".
QString quoted(const QString& value) {
    return u'"' + value + u'"';
}

} // namespace

std::vector<ReadNote> readNotes(const QString& text, const Settings& previous) {
    ReadReport report;
    const ReadResult result = readSettings(text, previous, &report);
    // A refused text leaves the report half filled: an empty one returns before report.lines is
    // sized, so indexing it below would run past its end.
    if (!result.settings)
        return {};
    const Settings& settings = *result.settings;
    const std::vector<FormatLine>& all = settingsFileFormat();

    // The notes of the text's lines, in the text's order: the lines reading
    // ignored, and the values it took otherwise than they stand.
    std::vector<ReadNote> notes;
    for (const ReadReport::IgnoredLine& ignored : report.ignored) {
        switch (ignored.kind) {
        case ReadReport::NoSetting:
            notes.push_back({ignored.textLine,
                             quoted(ignored.text) + QStringLiteral(" is no setting: ignored")});
            break;
        case ReadReport::UnknownKey:
            notes.push_back(
                {ignored.textLine, ignored.text + QStringLiteral(" is an unknown key: ignored")});
            break;
        // Only a Repeat carries a format index in ignored.line; the other kinds hold -1. The
        // report keeps the first place of a key, so its textLine is the line that counts.
        case ReadReport::Repeat:
            notes.push_back({ignored.textLine,
                             all[size_t(ignored.line)].key +
                                 QStringLiteral(" appears again: the first, on line ") +
                                 QString::number(report.lines[size_t(ignored.line)].textLine) +
                                 QStringLiteral(", counts")});
            break;
        }
    }
    for (int index = 0; index < int(all.size()); ++index) {
        const ReadReport::Found& found = report.lines[size_t(index)];
        if (found.textLine == 0)
            continue;
        const FormatLine& format = all[size_t(index)];
        const QString& read = settings.value(index);
        // NotRead is set only where the text differs from what Save would write, so an unread line
        // that already matches gets no note.
        if (found.change == ReadReport::NotRead) {
            notes.push_back(
                {found.textLine, format.key + QStringLiteral(" is not read") +
                                     (format.sameAs < 0 ? QString()
                                                        : QStringLiteral(", it repeats ") +
                                                              all[size_t(format.sameAs)].key) +
                                     QStringLiteral(": Save writes ") + quoted(read)});
            continue;
        }
        const QString reason =
            found.change == ReadReport::Taken
                ? QString()
                : format.rule->changeNote(format, found.change, found.value, read);
        if (!reason.isEmpty())
            notes.push_back({found.textLine, format.key + QStringLiteral(": ") + reason});
    }
    // Ignored lines were added first and the rest in format order, so the sort merges them by text
    // line. Missing keys come after it, because their -1 would put them at the top.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.fileLine < b.fileLine; });

    // Then the keys the text lacks, in the file's order.
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& format = all[size_t(i)];
        if (report.lines[size_t(i)].textLine > 0)
            continue;
        QString note = format.key + QStringLiteral(" is missing");
        // Reading starts from a copy of previous, so the value shown for an unread line is the one
        // carried over from there.
        if (!format.read || !format.rule->readsFile())
            note += QStringLiteral(": not read, Save writes ") + quoted(settings.value(i));
        else
            note +=
                QStringLiteral(": read as empty, ") + format.rule->missingNote(settings.value(i));
        notes.push_back({-1, note});
    }
    return notes;
}

std::optional<ReadChangesMessage> readChangesMessage(const QString& shownPath,
                                                     const QString& text,
                                                     const Settings& previous,
                                                     const ReadReport& report) {
    if (!report.changedAnything())
        return std::nullopt;
    const auto tr = [](const char* words) {
        return QCoreApplication::translate("ReadNotes", words);
    };
    // Missing keys count as changed settings: two missing keys and one unknown key give 2 changed
    // and 1 skipped.
    const int changed = report.changedSettings();
    const int skipped = int(report.ignored.size());
    QString message;
    if (changed > 0 && skipped > 0)
        message = tr("Reading %1 changed %2 of its settings and skipped %3 of its lines.")
                      .arg(shownPath)
                      .arg(changed)
                      .arg(skipped);
    else if (changed > 0)
        message = tr("Reading %1 changed %2 of its settings.").arg(shownPath).arg(changed);
    else
        message = tr("Reading %1 skipped %2 of its lines.").arg(shownPath).arg(skipped);
    message += u' ' + tr("The file is open; check these settings before you save it. The "
                         "details list each change.");
    QStringList details;
    // The note's text goes in last, so a percent sign with a digit inside it is not taken for a
    // placeholder.
    for (const ReadNote& note : readNotes(text, previous))
        details << (note.fileLine > 0 ? tr("Line %1: %2").arg(note.fileLine).arg(note.text)
                                      : note.text);
    return ReadChangesMessage{message, details.join(u'\n')};
}

} // namespace zol
