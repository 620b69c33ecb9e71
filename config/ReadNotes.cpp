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
        const bool foreign = line.address && std::any_of(value.cbegin(), value.cend(), [](QChar c) {
                                 return !(c >= u'0' && c <= u'9') && c != u'.';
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
    const ReadResult result = readSettings(text, previous);
    if (!result.settings)
        return {};
    const Settings& settings = *result.settings;
    const std::vector<FormatLine>& all = settingsFileFormat();

    std::vector<ReadNote> notes;
    // The text's line (1-based) that counts for each line of the format; 0
    // while the key has not been seen.
    std::vector<int> firstLine(all.size(), 0);
    const QStringView whole(text);
    // A byte-order mark before the first key is no part of its line.
    qsizetype start = byteOrderMarkLength(text);
    // The text ends with an LF: every line has one after it.
    for (int n = 0;; ++n) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            break;
        const QStringView line = whole.sliced(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            notes.push_back(
                {n + 1, quoted(line.toString()) + QStringLiteral(" is no setting: ignored")});
            continue;
        }
        const QStringView key = line.first(equals + 1);
        const int index = lineIndex(key);
        if (index < 0) {
            notes.push_back(
                {n + 1, key.toString() + QStringLiteral(" is an unknown key: ignored")});
            continue;
        }
        const FormatLine& format = all[index];
        if (firstLine[index] > 0) {
            notes.push_back(
                {n + 1, format.key + QStringLiteral(" appears again: the first, on line ") +
                            QString::number(firstLine[index]) + QStringLiteral(", counts")});
            continue;
        }
        firstLine[index] = n + 1;
        const QString value = line.sliced(equals + 1).toString();
        if (!format.read) {
            const QString written = settings.value(index);
            if (value != written)
                notes.push_back(
                    {n + 1, format.key + QStringLiteral(" is not read") +
                                (format.sameAsKey.isEmpty()
                                     ? QString()
                                     : QStringLiteral(", it repeats ") + format.sameAsKey) +
                                QStringLiteral(": Save writes ") + quoted(written)});
            continue;
        }
        const QString reason = valueReason(all, index, value, previous, settings);
        if (!reason.isEmpty())
            notes.push_back({n + 1, format.key + QStringLiteral(": ") + reason});
    }

    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& format = all[i];
        if (firstLine[i] > 0)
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
