#include "ReadNotes.h"

#include "ConfigText.h"

#include <algorithm>

namespace zol {
namespace {

const QString& rangeSeparator() {
    static const QString s = QStringLiteral(" to ");
    return s;
}

QString quoted(const QString& value) {
    return u'"' + value + u'"';
}

// A value that Open takes at the same value but that Save writes in another
// form ("01", "+1", "1.5" for 1.50); what describes read is added after it
// (the item a position chooses).
QString sameValue(const QString& value, const QString& read, const QString& description = {}) {
    return quoted(value) + QStringLiteral(" is the same as ") + read + description +
           QStringLiteral(": Save writes ") + read;
}

// What a change that reading made to value says, read being what it took.
QString changeReason(const FormatLine& line, ReadReport::Change change, const QString& value,
                     const QString& read) {
    switch (change) {
    case ReadReport::Taken:
    case ReadReport::NotRead: // said by the caller, which names the line it repeats
        break;
    case ReadReport::NotOne:
        return quoted(value) + QStringLiteral(" is not 1: read as 0");
    case ReadReport::ChannelDisabled:
        return QStringLiteral("set on a disabled channel: read as 0");
    case ReadReport::NotWritten:
        return QStringLiteral("port 2 is used in RS232 mode only: Save writes 0");
    case ReadReport::ForeignCharacters:
        return quoted(value) +
               QStringLiteral(" has characters an address does not take: read as ") + quoted(read);
    case ReadReport::Cut:
        return quoted(value) + QStringLiteral(" is cut to ") + QString::number(kTextFieldMaxChars) +
               QStringLiteral(" characters: ") + quoted(read);
    case ReadReport::OtherCase:
        return quoted(value) + QStringLiteral(" matches ") + quoted(read) +
               QStringLiteral(" in another case");
    case ReadReport::NoItem:
        return quoted(value) + QStringLiteral(" is no item of the list: no item is chosen");
    case ReadReport::OtherForm:
        if (line.form == ValueForm::ListPosition) {
            const int position = read.toInt();
            const QString item = position >= 0 && position < line.items.size()
                                     ? QStringLiteral(", the item ") + quoted(line.items[position])
                                     : QString();
            return sameValue(value, read, item);
        }
        return sameValue(value, read);
    case ReadReport::Empty:
        return QStringLiteral("empty: read as the minimum ") + read;
    case ReadReport::NotANumber:
        return quoted(value) + QStringLiteral(" is not a number: keeps ") + read;
    case ReadReport::OutOfRange:
        return value + QStringLiteral(" is out of range (") +
               numberFileText(line.number, line.number.minimum) + rangeSeparator() +
               numberFileText(line.number, line.number.maximum) + QStringLiteral("): read as ") +
               read;
    case ReadReport::Rounded:
        return value + QStringLiteral(" is rounded to ") + read;
    }
    return {};
}

} // namespace

std::vector<ReadNote> readNotes(const QString& text, const Settings& previous) {
    ReadReport report;
    const ReadResult result = readSettings(text, previous, &report);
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
        if (found.change == ReadReport::NotRead) {
            notes.push_back(
                {found.textLine, format.key + QStringLiteral(" is not read") +
                                     (format.sameAsKey.isEmpty()
                                          ? QString()
                                          : QStringLiteral(", it repeats ") + format.sameAsKey) +
                                     QStringLiteral(": Save writes ") + quoted(read)});
            continue;
        }
        const QString reason = changeReason(format, found.change, found.value, read);
        if (!reason.isEmpty())
            notes.push_back({found.textLine, format.key + QStringLiteral(": ") + reason});
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.fileLine < b.fileLine; });

    // Then the keys the text lacks, in the file's order.
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& format = all[size_t(i)];
        if (report.lines[size_t(i)].textLine > 0)
            continue;
        QString note = format.key + QStringLiteral(" is missing");
        if (!format.read || format.form == ValueForm::Fixed) {
            note += QStringLiteral(": not read, Save writes ") + quoted(settings.value(i));
        } else {
            note += QStringLiteral(": read as empty, ");
            switch (format.form) {
            case ValueForm::WholeNumber:
            case ValueForm::DecimalNumber:
                note += QStringLiteral("the minimum ") + settings.value(i);
                break;
            case ValueForm::ListText:
                note += QStringLiteral("no item is chosen");
                break;
            case ValueForm::Text:
                note += QStringLiteral("an empty text");
                break;
            default:
                note += QStringLiteral("0");
                break;
            }
        }
        notes.push_back({-1, note});
    }
    return notes;
}

} // namespace zol
