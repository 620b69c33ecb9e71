// What zolcfg set takes for each form of value, and its words when it
// refuses one.
#include "SetValues.h"

#include "ConfigText.h"
#include "ValueForms.h"
#include "ValueRules.h"

#include <QLocale>

#include <algorithm>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;
using zol::FormatLine;

// A flag: "1" or "0" only.
std::optional<QString> typedFlag(const QString& value, QString& why) {
    if (value == zol::flagText(true) || value == zol::flagText(false))
        return value;
    why = u"takes 1 or 0"_s;
    return std::nullopt;
}

// A text field's text. What typing would drop is refused: a script is told,
// not changed.
std::optional<QString> typedText(const FormatLine& line, const QString& value, QString& why) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (zol::isFieldCharacter(value[i], line.address))
            continue;
        if (line.address) {
            why = u"is an address: it takes only the digits 0 to 9 and \".\""_s;
        } else {
            // The character as written and its code point (a pair of
            // surrogates is one character).
            const char32_t c =
                value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()
                    ? QChar::surrogateToUcs4(value[i], value[i + 1])
                    : value[i].unicode();
            const QString code =
                u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
            const QString shown = QChar::isPrint(c)
                                      ? u'"' + QString::fromUcs4(&c, 1) + u"\" ("_s + code + u')'
                                      : code;
            why = u"takes only characters a settings file can hold (Windows-1252): "_s + shown +
                  u" is not one"_s;
        }
        return std::nullopt;
    }
    return zol::fieldText(value, line.address);
}

// A list: an item's text, ignoring case; a list written as a position also
// takes the position.
std::optional<QString> typedItem(const FormatLine& line, const QString& value, bool positions,
                                 QString& why) {
    int item = zol::matchListItem(line.items, value);
    if (item < 0 && positions) {
        bool ok = false;
        const int position = value.toInt(&ok);
        if (ok && position >= 0 && position < line.items.size())
            item = position;
    }
    if (item >= 0)
        return line.rule->itemValue(line, item);
    why = u"takes one of: "_s + line.items.join(u", "_s);
    return std::nullopt;
}

// A number under the line's number rule.
std::optional<QString> typedNumber(const FormatLine& line, const QString& current,
                                   const QString& value, QString& why) {
    // The text the field already shows changes nothing: a decimal number
    // still at its starting "0" keeps it.
    if (!value.isEmpty() && value == current)
        return current;
    // The field's own rule, in the C form whatever the locale: a two-decimal
    // field takes "." and "," as its decimal mark, as typing into it does,
    // and a whole number neither. A character typing would drop (a blank, a
    // letter, an exponent, a mark in a whole number) is refused rather than
    // dropped.
    const auto takes = [&line](QChar c) {
        return zol::isNumberFieldCharacter(line.number, c, u"."_s);
    };
    const std::optional<qint64> number =
        std::all_of(value.cbegin(), value.cend(), takes)
            ? zol::numberFieldValue(line.number, value, QLocale::c())
            : std::nullopt;
    if (number)
        return zol::numberFileText(line.number, *number);
    why = line.number.whole ? u"takes a whole number (C form: \"-12\")"_s
                            : u"takes a number (\"-12.5\" or \"-12,5\")"_s;
    return std::nullopt;
}

} // namespace

std::optional<QString> typedValue(const FormatLine& line, const QString& current,
                                  const QString& value, QString& why) {
    using zol::ValueForm;
    switch (line.form) {
    case ValueForm::Fixed:
        why = u"is fixed by the file format"_s;
        return std::nullopt;
    case ValueForm::Flag:
    case ValueForm::GridFlag:
    case ValueForm::SerialMode:
    case ValueForm::Serial2Enabled:
        return typedFlag(value, why);
    case ValueForm::Text:
        return typedText(line, value, why);
    case ValueForm::ListText:
        return typedItem(line, value, false, why);
    case ValueForm::ListPosition:
        return typedItem(line, value, true, why);
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber:
        return typedNumber(line, current, value, why);
    }
    return std::nullopt;
}

QString mayNotStayReason(const FormatLine& line) {
    // A digital I/O flag follows the row rule as the grid does.
    return line.form == zol::ValueForm::GridFlag ? u"is set only on an enabled channel"_s
                                                 : QString();
}

} // namespace zolcfg
