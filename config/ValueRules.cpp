#include "ValueRules.h"

#include "Windows1252.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace zol {
namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool sameIgnoringAsciiCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) -> char16_t {
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

bool isFieldCharacter(QChar c, bool address) {
    if (address)
        return (c >= u'0' && c <= u'9') || c == u'.';
    return isWindows1252Character(c) || isLineBreak(c);
}

QString fieldText(const QString& text, bool address) {
    QString result;
    result.reserve(std::min(int(text.size()), kTextFieldMaxChars));
    for (const QChar c : text) {
        // The characters the field does not accept are left out first, so
        // a line break ends the text only in a field that accepts it.
        if (!isFieldCharacter(c, address))
            continue;
        if (isLineBreak(c))
            break;
        result.append(c);
        if (result.size() == kTextFieldMaxChars)
            break;
    }
    return result;
}

double roundHalfEven(double x) {
    if (std::abs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

qint64 toHundredths(double x) {
    constexpr double limit = 1e15;
    return qint64(roundHalfEven(std::clamp(x * 100.0, -limit, limit)));
}

qint64 boundedNumber(const NumberRule& rule, double number) {
    // The bounds lie on the value grid, so clamping before rounding gives the
    // same result as rounding first, and keeps huge numbers in range.
    number = std::clamp(number, rule.minimum / 100.0, rule.maximum / 100.0);
    const qint64 v = rule.whole ? qint64(roundHalfEven(number)) * 100 : toHundredths(number);
    return std::clamp(v, rule.minimum, rule.maximum);
}

std::optional<double> readCNumber(const QString& text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

namespace {

// text with the locale's signs and decimal separator brought to the C form,
// to be read strictly.
QString inCForm(QString text, const QLocale& locale) {
    const auto toC = [&text](const QString& local, QStringView c) {
        if (!local.isEmpty() && local != c)
            text.replace(local, c.toString());
    };
    toC(locale.decimalPoint(), u".");
    toC(locale.negativeSign(), u"-");
    toC(locale.positiveSign(), u"+");
    return text;
}

} // namespace

std::optional<double> readLocaleNumber(const QString& text, const QLocale& locale) {
    QString s = text.trimmed();
    if (!locale.groupSeparator().isEmpty())
        s.remove(locale.groupSeparator());
    return readCNumber(inCForm(s, locale));
}

namespace {

// A number in the forms Save writes ("-12.50", "1000", "1.5"): a minus sign
// or none, digits, and a point with one or two digits or none; nothing for
// any other form. Read without the general parser, and to the same value:
// the digits make a whole number that a double holds exactly, and dividing
// it by 10 or 100 is rounded correctly, as parsing the decimal text is.
std::optional<double> readPlainNumber(QStringView text) {
    constexpr int kMaxDigits = 15; // a whole number below 2^53
    qint64 whole = 0;
    int digits = 0;
    const auto addDigit = [&](QChar c) {
        if (c < u'0' || c > u'9' || ++digits > kMaxDigits)
            return false;
        whole = whole * 10 + (c.unicode() - u'0');
        return true;
    };
    const bool negative = text.startsWith(u'-');
    qsizetype i = negative ? 1 : 0;
    while (i < text.size() && addDigit(text[i]))
        ++i;
    if (digits == 0)
        return std::nullopt;
    int decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && decimals < 2 && addDigit(text[i]); ++i)
            ++decimals;
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    constexpr double kScale[] = {1.0, 10.0, 100.0};
    const double value = double(whole) / kScale[decimals];
    return negative ? -value : value;
}

} // namespace

std::optional<double> readFileNumber(const QString& value) {
    if (const std::optional<double> plain = readPlainNumber(value))
        return plain;
    QString s = value;
    s.replace(u',', u'.');
    return readCNumber(s);
}

std::optional<qint64> heldNumber(const NumberRule& rule, const QString& value) {
    if (const std::optional<double> number = readFileNumber(value))
        return boundedNumber(rule, *number);
    return std::nullopt;
}

bool isDecimalMark(QChar c, const QString& decimalPoint) {
    return c == u'.' || c == u',' || decimalPoint.contains(c);
}

bool hasOneDecimalMarkAtMost(QStringView text, const QString& decimalPoint) {
    return std::count_if(text.cbegin(), text.cend(),
                         [&decimalPoint](QChar c) { return isDecimalMark(c, decimalPoint); }) <= 1;
}

bool isNumberFieldCharacter(const NumberRule& rule, QChar c, const QString& decimalPoint) {
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
        return true;
    return !rule.whole && isDecimalMark(c, decimalPoint);
}

std::optional<double> readDecimalFieldNumber(const QString& text, const QLocale& locale) {
    if (!hasOneDecimalMarkAtMost(text, locale.decimalPoint()))
        return std::nullopt;
    QString s = inCForm(text.trimmed(), locale);
    s.replace(u',', u'.');
    return readCNumber(s);
}

std::optional<qint64> numberFieldValue(const NumberRule& rule, const QString& text,
                                       const QLocale& locale) {
    if (text.isEmpty())
        return rule.minimum;
    const std::optional<double> number =
        rule.whole ? readLocaleNumber(text, locale) : readDecimalFieldNumber(text, locale);
    if (number)
        return boundedNumber(rule, *number);
    return std::nullopt;
}

namespace {

// Writes the decimal digits of magnitude, at least minDigits of them (with
// leading zeros), so that they end just before end; returns where they start.
char16_t* writeDigits(char16_t* end, quint64 magnitude, int minDigits) {
    int written = 0;
    do {
        *--end = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    } while (magnitude != 0 || written < minDigits);
    return end;
}

} // namespace

QString numberText(const NumberRule& rule, qint64 hundredths, const QString& decimalPoint) {
    // Written backwards into one buffer: a sign, 20 digits, the separator
    // and two decimals fit, however long the separator.
    QVarLengthArray<char16_t, 64> buffer(24 + decimalPoint.size());
    char16_t* const end = buffer.data() + buffer.size();
    char16_t* start = end;
    bool negative = false;
    if (rule.whole) {
        const qint64 whole = qint64(roundHalfEven(hundredths / 100.0));
        negative = whole < 0;
        start = writeDigits(end, negative ? 0 - quint64(whole) : quint64(whole), 1);
    } else {
        negative = hundredths < 0;
        const quint64 magnitude = negative ? 0 - quint64(hundredths) : quint64(hundredths);
        start = writeDigits(end, magnitude % 100, 2);
        for (qsizetype i = decimalPoint.size(); i-- > 0;)
            *--start = decimalPoint[i].unicode();
        start = writeDigits(start, magnitude / 100, 1);
    }
    if (negative)
        *--start = u'-';
    return QString(reinterpret_cast<const QChar*>(start), end - start);
}

QString numberFileText(const NumberRule& rule, qint64 hundredths) {
    return numberText(rule, hundredths, QStringLiteral("."));
}

int matchListItem(const QStringList& items, const QString& text) {
    for (int i = 0; i < items.size(); ++i) {
        if (sameIgnoringAsciiCase(items[i], text))
            return i;
    }
    return -1;
}

} // namespace zol
