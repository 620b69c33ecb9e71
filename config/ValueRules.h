#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The rules by which a value reaches a setting, shared by the window's
// controls and by the settings read from a file, so that the two cannot
// differ.
namespace zol {

// Text fields hold at most this many characters.
inline constexpr int kTextFieldMaxChars = 15;

// Whether a text field takes a character: an address field only the digits
// 0 to 9 and ".", any other field every character a settings file can hold
// (Windows-1252, without the control character 26), and line breaks, which
// end the text.
bool isFieldCharacter(QChar c, bool address);

// Text as it may stand in a text field: first reduced to the characters the
// field takes (isFieldCharacter()), then cut at its first line break, then
// cut to kTextFieldMaxChars.
QString fieldText(const QString& text, bool address);

// A number setting: whole or two-decimal values in a range, stepped by step.
// Bounds and step are whole hundredths.
struct NumberRule {
    bool whole = true;
    qint64 minimum = 0;
    qint64 maximum = 10000;
    qint64 step = 100;

    friend bool operator==(const NumberRule&, const NumberRule&) = default;
};

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double x);
// Whole hundredths of x, rounded half to even; far beyond any range the
// program uses it is kept to what a qint64 holds.
qint64 toHundredths(double x);
// The value (in hundredths) that a number gives under rule: rounded (half to
// even: to whole numbers, or to two decimals) and brought into the range.
qint64 boundedNumber(const NumberRule& rule, double number);

// Reads text written in the C form ("-12.5": "." as decimal separator, no
// thousands separators; surrounding blanks allowed). Nothing when the text is
// not a finite number.
std::optional<double> readCNumber(const QString& text);
// Reads text as a number in locale: surrounding blanks and the locale's
// thousands separators are dropped first.
std::optional<double> readLocaleNumber(const QString& text, const QLocale& locale);
// Reads a number of a settings file: "." or "," as the decimal separator.
std::optional<double> readFileNumber(const QString& value);
// The number a setting of rule holds, in hundredths, from its value as the
// settings keep it (a file's number, read and brought into the range);
// nothing for a value that is not a number.
std::optional<qint64> heldNumber(const NumberRule& rule, const QString& value);

// The decimal mark of a two-decimal field: "." and "," whatever the locale,
// and the locale's own decimal separator (decimalPoint). Neither ever
// separates thousands, since no two-decimal setting reaches 1000.
bool isDecimalMark(QChar c, const QString& decimalPoint);
// Whether text holds one decimal mark at most: a second one is a slip, and
// makes the text no number. A field refuses it as it is typed.
bool hasOneDecimalMarkAtMost(QStringView text, const QString& decimalPoint);

// Reads text put into a two-decimal field: any decimal mark stands for the
// decimal point (isDecimalMark()); a text with more than one mark is no
// number. Surrounding blanks and the locale's signs are allowed.
std::optional<double> readDecimalFieldNumber(const QString& text, const QLocale& locale);

// Putting a text into a number field. Typing takes digits and signs, and in
// a two-decimal field also a decimal mark (isNumberFieldCharacter()), one
// at most; any other key typed is dropped. The text put
// in (typed and committed, or set) then gives the field's value
// (numberFieldValue()): empty text the minimum; a number, rounded and
// brought into the range; anything else nothing, and the field keeps its
// value. A whole-number field reads the number in the locale (blanks and
// thousands separators dropped), a two-decimal field as
// readDecimalFieldNumber() does.
bool isNumberFieldCharacter(const NumberRule& rule, QChar c, const QString& decimalPoint);
std::optional<qint64> numberFieldValue(const NumberRule& rule, const QString& text,
                                       const QLocale& locale);

// A number shown in a field: whole numbers as "1000", two-decimal numbers in
// fixed point with the given decimal separator ("-40.00", "0,10").
QString numberText(const NumberRule& rule, qint64 hundredths, const QString& decimalPoint);
// A number as a settings file holds it: as numberText() with ".".
QString numberFileText(const NumberRule& rule, qint64 hundredths);

// The position of the first item that is text, ignoring the case of the
// letters A to Z (no other character is folded); -1 when none is.
int matchListItem(const QStringList& items, const QString& text);

} // namespace zol
