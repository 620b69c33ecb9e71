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

// Why a number's value becomes read; empty when Save writes it as it is.
QString numberReason(const FormatLine& line, const QString& value, const QString& previous,
                     const QString& read) {
    if (value.isEmpty())
        return QStringLiteral("empty: read as the minimum ") + read;
    if (value == previous)
        return {};
    const std::optional<double> number = readFileNumber(value);
    if (!number)
        return quoted(value) + QStringLiteral(" is not a number: keeps ") + read;
    const NumberRule& rule = line.number;
    const qint64 readHundredths = boundedNumber(rule, *number);
    if (*number == readHundredths / 100.0)
        return value == read ? QString() : sameValue(value, read);
    if (*number < rule.minimum / 100.0 || *number > rule.maximum / 100.0)
        return value + QStringLiteral(" is out of range (") +
               numberFileText(rule, rule.minimum) + rangeSeparator() +
               numberFileText(rule, rule.maximum) + QStringLiteral("): read as ") + read;
    return value + QStringLiteral(" is rounded to ") + read;
}

// Why a line's value becomes read; empty when Open takes it as it is.
QString valueReason(const std::vector<FormatLine>& all, int index, const QString& value,
                    const Settings& previous, const Settings& settings) {
    const QString& read = settings.value(index);
    const FormatLine& line = all[index];
    switch (line.form) {
    case ValueForm::Fixed:
        return {};
    case ValueForm::Flag:
    case ValueForm::SerialMode:
    case ValueForm::Serial2Enabled:
    case ValueForm::GridFlag:
        if (value == read)
            return {};
        if (line.form == ValueForm::GridFlag && isFlagSet(value)) {
            // The row as read decides, as it does when the file is read.
            return digitalFlagRule(settings, index) == DigitalFlagRule::NotAnOutput
                       ? QStringLiteral("set on a channel that is not an output: read as 0")
                       : QStringLiteral("set on a disabled channel: read as 0");
        }
        return quoted(value) + QStringLiteral(" is not 1: read as 0");
    case ValueForm::Text: {
        if (value == read)
            return {};
        const bool foreign = std::any_of(value.cbegin(), value.cend(), [&line](QChar c) {
            return !isFieldCharacter(c, line.address);
        });
        if (foreign)
            return quoted(value) +
                   QStringLiteral(" has characters an address does not take: read as ") +
                   quoted(read);
        return quoted(value) + QStringLiteral(" is cut to ") +
               QString::number(kTextFieldMaxChars) + QStringLiteral(" characters: ") +
               quoted(read);
    }
    case ValueForm::ListText:
        if (value == read)
            return {};
        if (read.isEmpty())
            return quoted(value) + QStringLiteral(" is no item of the list: no item is chosen");
        return quoted(value) + QStringLiteral(" matches ") + quoted(read) +
               QStringLiteral(" in another case");
    case ValueForm::ListPosition: {
        // The text was taken (or Open would have refused it), so it names
        // the position that read holds, perhaps with a sign or leading zeros.
        if (value == read)
            return {};
        const int position = read.toInt();
        const QString item = position >= 0 && position < line.items.size()
                                 ? QStringLiteral(", the item ") + quoted(line.items[position])
                                 : QString();
        return sameValue(value, read, item);
    }
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber:
        return numberReason(line, value, previous.value(index), read);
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
            notes.push_back({ignored.textLine,
                             ignored.text + QStringLiteral(" is an unknown key: ignored")});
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
        const QString& value = found.value;
        if (!format.read) {
            const QString written = settings.value(index);
            if (value != written)
                notes.push_back(
                    {found.textLine, format.key + QStringLiteral(" is not read") +
                                         (format.sameAsKey.isEmpty()
                                              ? QString()
                                              : QStringLiteral(", it repeats ") + format.sameAsKey) +
                                         QStringLiteral(": Save writes ") + quoted(written)});
            continue;
        }
        const QString reason = valueReason(all, index, value, previous, settings);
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
