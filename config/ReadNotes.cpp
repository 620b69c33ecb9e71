/*
 * Turns the outcome of reading a settings file into sentences for the user. For a file that
 * opened, readNotes() words the entries of a ReadReport as notes, and readChangesMessage() puts a
 * summary sentence above them as the message, with the notes as its details. For a file that was
 * refused, refusalNote() words the reason and refusalDetails() adds the path. Nothing is kept
 * between calls. What ties the parts together is the index into settingsFileFormat(): the same
 * number picks a line's format, its entry in the report and its value in the settings, so the
 * three must stay in step.
 */
#include "ReadNotes.h"

#include "ConfigText.h"
#include "ValueForms.h"
#include "ValueRules.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zol {
namespace {

// The quotes make an empty value or one with outer spaces visible in a note; quotes inside the
// value are not escaped.
QString quoted(const QString& value) {
    return u'"' + value + u'"';
}

// Looks words up in the "ReadNotes" context. The note texts built from plain literals do not pass
// through here, so they stay in the source language.
QString tr(const char* words) {
    return QCoreApplication::translate("ReadNotes", words);
}

// A note as a line of a message's details.
QString detailLine(const ReadNote& note) {
    // The text goes in last, so a "%1" or "%2" inside a file's value is not taken for a
    // placeholder. A note without a line in the file carries -1 and is shown without the prefix.
    return note.fileLine > 0 ? tr("Line %1: %2").arg(note.fileLine).arg(note.text) : note.text;
}

// A value that Open takes at the same value but that Save writes in another
// form ("01", "+1", "1.5" for 1.50); what describes read is added after it
// (the item a position chooses).
QString sameValue(const QString& value, const QString& read, const QString& description = {}) {
    // With value "01" and read "1" this gives: "01" is the same as 1: Save writes 1.
    return quoted(value) + u" is the same as "_s + read + description + u": Save writes "_s + read;
}

// The words of the notes for a change reading made to the value of line,
// read being what it took ("\"2\" is not 1: read as 0"); empty for none.
QString changeNote(const FormatLine& line, ReadReport::Change change, const QString& value,
                   const QString& read) {
    // A fixed line's value is never taken: Save writes the format's own.
    if (line.form == ValueForm::Fixed)
        return {};
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a new Change is added.
    switch (change) {
    case ReadReport::Taken:
    // readNotes() words this case itself, because the note may name another line's key.
    case ReadReport::NotRead:
        return {};
    case ReadReport::NotOne:
        return quoted(value) + u" is not 1: read as 0"_s;
    case ReadReport::ChannelDisabled:
        return u"set on a disabled channel: read as 0"_s;
    case ReadReport::NotWritten:
        return u"port 2 is used in RS232 mode only: Save writes 0"_s;
    case ReadReport::ForeignCharacters:
        return quoted(value) + u" has characters an address does not take: read as "_s +
               quoted(read);
    case ReadReport::Cut:
        return quoted(value) + u" is cut to "_s + QString::number(kTextFieldMaxChars) +
               u" characters: "_s + quoted(read);
    case ReadReport::OtherCase:
        return quoted(value) + u" matches "_s + quoted(read) + u" in another case"_s;
    case ReadReport::NoItem:
        return quoted(value) + u" is no item of the list: no item is chosen"_s;
    case ReadReport::OtherForm: {
        // A list position names the item it chooses.
        if (line.form != ValueForm::ListPosition)
            return sameValue(value, read);
        // toInt() gives 0 for text that is no number, and the range check keeps the lookup inside
        // items; a position outside the list leaves the item out of the note.
        const int position = read.toInt();
        const QString item = position >= 0 && position < line.items.size()
                                 ? u", the item "_s + quoted(line.items[position])
                                 : QString();
        return sameValue(value, read, item);
    }
    case ReadReport::Empty:
        return u"empty: read as the minimum "_s + read;
    case ReadReport::NotANumber:
        return quoted(value) + u" is not a number: keeps "_s + read;
    case ReadReport::OutOfRange:
        // The limits are written by numberFileText() with the line's own number rule, not by a
        // plain number conversion.
        return value + u" is out of range ("_s + numberFileText(line.number, line.number.minimum) +
               u" to "_s + numberFileText(line.number, line.number.maximum) + u"): read as "_s +
               read;
    case ReadReport::Rounded:
        return value + u" is rounded to "_s + read;
    }
    return {};
}

// What a missing key of line is read as, read being the value taken ("the
// minimum 1", "an empty text").
QString missingNote(const FormatLine& line, const QString& read) {
    // Only the two number forms use read, since their minimum differs from line to line; the other
    // forms have fixed words.
    switch (line.form) {
    case ValueForm::Fixed:
        return {};
    case ValueForm::Flag:
    case ValueForm::GridFlag:
    case ValueForm::SerialMode:
    case ValueForm::Serial2Enabled:
    case ValueForm::ListPosition:
        return u"0"_s;
    case ValueForm::Text:
        return u"an empty text"_s;
    case ValueForm::ListText:
        return u"no item is chosen"_s;
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber:
        return u"the minimum "_s + read;
    }
    return {};
}

} // namespace

// Reads the text again just to fill a report, so the result depends on previous as well as on the
// text.
std::vector<ReadNote> readNotes(const QString& text, const Settings& previous) {
    ReadReport report;
    const ReadResult result = readSettings(text, previous, &report);
    return readNotes(result, report);
}

std::vector<ReadNote> readNotes(const ReadResult& result, const ReadReport& report) {
    // Without settings there are no values to describe; refusalNote() words a refusal instead.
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
            // The index -1 says that the note belongs to no line of the format.
            notes.push_back({ignored.textLine,
                             quoted(ignored.text) + QStringLiteral(" is no setting: ignored"), -1});
            break;
        case ReadReport::UnknownKey:
            notes.push_back({ignored.textLine,
                             ignored.text + QStringLiteral(" is an unknown key: ignored"), -1});
            break;
        case ReadReport::Repeat:
            // Here ignored.line is a valid index: it finds the key, and the report's entry for it
            // gives the line of the first occurrence, the one that counts.
            notes.push_back({ignored.textLine,
                             all[size_t(ignored.line)].key +
                                 QStringLiteral(" appears again: the first, on line ") +
                                 QString::number(report.lines[size_t(ignored.line)].textLine) +
                                 QStringLiteral(", counts"),
                             ignored.line});
            break;
        }
    }
    for (int index = 0; index < int(all.size()); ++index) {
        const ReadReport::Found& found = report.lines[size_t(index)];
        // Line numbers in the text count from 1, so 0 means the key was not found; the last loop
        // takes up those keys.
        if (found.textLine == 0)
            continue;
        const FormatLine& format = all[size_t(index)];
        const QString& read = settings.value(index);
        // This must come before changeNote(), which returns nothing for NotRead and would drop the
        // note.
        if (found.change == ReadReport::NotRead) {
            notes.push_back(
                {found.textLine,
                 format.key + QStringLiteral(" is not read") +
                     (format.repeatsLine < 0
                          ? QString()
                          : QStringLiteral(", it repeats ") + all[size_t(format.repeatsLine)].key) +
                     QStringLiteral(": Save writes ") + quoted(read),
                 index});
            continue;
        }
        const QString reason = found.change == ReadReport::Taken
                                   ? QString()
                                   : changeNote(format, found.change, found.value.toString(), read);
        // An empty reason means there is nothing to tell: the value was taken as it stands, or the
        // line is a fixed one.
        if (!reason.isEmpty())
            notes.push_back({found.textLine, format.key + QStringLiteral(": ") + reason, index});
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.fileLine < b.fileLine; });

    // Then the keys the text lacks, in the file's order.
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& format = all[size_t(i)];
        if (report.lines[size_t(i)].textLine > 0)
            continue;
        QString note = format.key + QStringLiteral(" is missing");
        // A key that Open does not read has no value taken from the file, so its note tells what
        // Save will write. The rule is looked at only when openReads is true, and must then be
        // set.
        if (!format.openReads || !format.rule->readsFile())
            note += QStringLiteral(": not read, Save writes ") + quoted(settings.value(i));
        else
            note += QStringLiteral(": read as empty, ") + missingNote(format, settings.value(i));
        notes.push_back({-1, note, i});
    }
    return notes;
}

// An empty result means that reading changed nothing; readChangesMessage() relies on this to give
// no message.
QString readChangesSentence(const QString& shownPath, const ReadReport& report) {
    if (!report.changedAnything())
        return {};
    const int changed = report.changedSettings();
    const int skipped = int(report.ignored.size());
    if (changed > 0 && skipped > 0)
        return tr("Reading %1 changed %2 of its settings and skipped %3 of its lines.")
            .arg(shownPath)
            .arg(changed)
            .arg(skipped);
    if (changed > 0)
        return tr("Reading %1 changed %2 of its settings.").arg(shownPath).arg(changed);
    return tr("Reading %1 skipped %2 of its lines.").arg(shownPath).arg(skipped);
}

// Here previous must be the settings that the read behind report started from. The text is read
// again for the details, and a value that is not a number keeps the earlier one, so other settings
// could make the details disagree with the sentence.
std::optional<ReadChangesMessage> readChangesMessage(const QString& shownPath, const QString& text,
                                                     const Settings& previous,
                                                     const ReadReport& report) {
    QString message = readChangesSentence(shownPath, report);
    if (message.isEmpty())
        return std::nullopt;
    message += u' ' + tr("The file is open; check these settings before you save it. The "
                         "details list each change.");
    QStringList details;
    for (const ReadNote& note : readNotes(text, previous))
        details << detailLine(note);
    return ReadChangesMessage{message, details.join(u'\n')};
}

ReadNote refusalNote(const OpenRefusal& refusal) {
    // Handled first because refusal.line is used as an index right below.
    if (refusal.kind == OpenRefusal::Empty)
        return {-1, QStringLiteral("The file holds no line")};
    const QString& key = settingsFileFormat()[size_t(refusal.line)].key;
    // The key is there but its value was refused, so the note quotes the value and gives the rule
    // it breaks.
    if (refusal.textLine > 0)
        return {refusal.textLine,
                key + QStringLiteral(" holds ") + quoted(refusal.value) + QStringLiteral(": ") +
                    refusal.rule,
                refusal.line};
    // Save writes the line at index i on line i + 1.
    const int expected = refusal.line + 1;
    QString text = key + QStringLiteral(" is missing: ");
    if (refusal.textLines < expected)
        text += QStringLiteral("the file ends at line ") + QString::number(refusal.textLines) +
                QStringLiteral(", and ");
    text += QStringLiteral("a settings file holds it on line ") + QString::number(expected);
    return {-1, text, refusal.line};
}

// Gives two lines of text: the path, then the note with its line number if it has one.
QString refusalDetails(const QString& shownPath, const OpenRefusal& refusal) {
    return tr("File: %1").arg(shownPath) + u'\n' + detailLine(refusalNote(refusal));
}

} // namespace zol
