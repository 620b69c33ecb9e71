#include "ValueForms.h"

#include "ConfigText.h"
#include "ValueRules.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zol {

void ValueFormRule::fillFromForm(FormatLine&) const {}

std::optional<ValueRefusal> ValueFormRule::refusal(const FormatLine&, QStringView) const {
    return std::nullopt;
}

QString ValueFormRule::saved(const FormatLine&, const Settings& settings, int index) const {
    return settings.value(index);
}

void ValueFormRule::set(const FormatLine&, Settings& settings, int index,
                        const QString& value) const {
    settings.setValue(index, value);
}

bool ValueFormRule::isUnset(const QString&) const {
    return false;
}

bool ValueFormRule::readsSame(const FormatLine&, const QString& a, const QString& b) const {
    return a == b;
}

QString ValueFormRule::itemValue(const FormatLine&, int) const {
    return {};
}

int ValueFormRule::itemOf(const FormatLine&, const QString&) const {
    return -1;
}

bool ValueFormRule::translatesItems() const {
    return false;
}

namespace {

// A value that is kept or written in Save's form, and whether that is its
// own form.
ReadValue inSaveForm(QString read, const QString& value, ReadReport::Change otherwise,
                     bool noting) {
    const ReadReport::Change change = !noting || read == value ? ReadReport::Taken : otherwise;
    return {std::move(read), change};
}

// A decimal integer: an optional sign and at least one digit, nothing else.
std::optional<int> readInteger(QStringView value) {
    qsizetype i = value.startsWith(u'+') || value.startsWith(u'-') ? 1 : 0;
    if (i == value.size())
        return std::nullopt;
    for (; i < value.size(); ++i) {
        if (value[i] < u'0' || value[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// "0, 1 or 2" for a list of three items.
QString positionsOf(const QStringList& items) {
    const int count = int(items.size());
    if (count == 0)
        return u"none"_s;
    QString text = u"0"_s;
    for (int i = 1; i < count; ++i)
        text += (i == count - 1 ? u" or "_s : u", "_s) + QString::number(i);
    return text;
}

// A constant of the format ("App=", "Ver="): Save always writes the line's
// own value, and nothing else is taken.
class FixedRule final : public ValueFormRule {
public:
    bool readsFile() const override { return false; }
    ReadValue read(const FormatLine& line, int, const QString&, const QString&, const FileValues&,
                   bool) const override {
        return {line.defaultValue};
    }
    bool writesAsItStands() const override { return false; }
    QString saved(const FormatLine& line, const Settings&, int) const override {
        return line.defaultValue;
    }
};

// A flag: set exactly when its value is "1", written "1" or "0".
class FlagRule : public ValueFormRule {
public:
    ReadValue read(const FormatLine&, int, const QString& value, const QString&, const FileValues&,
                   bool noting) const override {
        return inSaveForm(flagText(isFlagSet(value)), value, ReadReport::NotOne, noting);
    }
};

// Port 2's "Enabled": its box's own state, written "0" unless RS232 is
// chosen.
class Serial2EnabledRule final : public FlagRule {
public:
    bool writesAsItStands() const override { return false; }
    QString saved(const FormatLine&, const Settings& settings, int index) const override {
        // Port 2 is offered in RS232 mode only; otherwise it is written off.
        return flagText(isRs232(settings) && isFlagSet(settings.value(index)));
    }
};

// One flag of a digital I/O row, read by the row rule: a flag the rule
// gives no value (a disabled row's other flags) is read as 0, whatever the
// text says. The row's enabled flag comes first, so each flag is read from
// the text's row as it stands.
class GridFlagRule final : public FlagRule {
public:
    ReadValue read(const FormatLine& line, int, const QString& value, const QString&,
                   const FileValues& file, bool noting) const override {
        const int first = digitalLine(line.familyIndex, DigitalFlag::Enabled);
        const bool applies = digitalFlagRule(*line.digitalFlag, isFlagSet(file.value(first))) ==
                             DigitalFlagRule::Applies;
        const bool set = isFlagSet(value);
        return inSaveForm(flagText(applies && set), value,
                          set ? ReadReport::ChannelDisabled : ReadReport::NotOne, noting);
    }
    // A click on an enabled or inverted box, an item chosen for a direction
    // or default.
    void set(const FormatLine&, Settings& settings, int index,
             const QString& value) const override {
        setDigitalFlag(settings, index, isFlagSet(value));
    }
};

// A text field's text: the characters the field takes, up to its length.
class TextRule final : public ValueFormRule {
public:
    ReadValue read(const FormatLine& line, int, const QString& value, const QString&,
                   const FileValues&, bool noting) const override {
        QString read = fieldText(value, line.address);
        if (!noting || read == value)
            return {std::move(read)};
        const bool foreign = std::any_of(value.cbegin(), value.cend(), [&line](QChar c) {
            return !isFieldCharacter(c, line.address);
        });
        return {std::move(read), foreign ? ReadReport::ForeignCharacters : ReadReport::Cut};
    }
};

// A list that the file holds as its chosen item's text: the first item that
// matches the file's text ignoring case, or none (which Save refuses).
class ListTextRule final : public ValueFormRule {
public:
    ReadValue read(const FormatLine& line, int, const QString& value, const QString&,
                   const FileValues&, bool noting) const override {
        const int item = matchListItem(line.items, value);
        QString read = item >= 0 ? line.items[item] : QString();
        if (!noting || read == value)
            return {std::move(read)};
        return {std::move(read), item >= 0 ? ReadReport::OtherCase : ReadReport::NoItem};
    }
    bool isUnset(const QString& value) const override { return value.isEmpty(); }
    QString itemValue(const FormatLine& line, int position) const override {
        return position < 0 ? QString() : line.items[position];
    }
    int itemOf(const FormatLine& line, const QString& value) const override {
        return value.isEmpty() ? -1 : int(line.items.indexOf(value));
    }
};

// A list that the file holds as its chosen item's position; a position that
// names no item refuses the whole text. Its items are shown translated.
class ListPositionRule final : public ValueFormRule {
public:
    std::optional<ValueRefusal> refusal(const FormatLine& line, QStringView value) const override {
        const std::optional<int> position = readInteger(value);
        if (position && *position >= 0 && *position < line.items.size())
            return std::nullopt;
        const QString rule = u"a position is "_s + positionsOf(line.items);
        if (!position)
            return ValueRefusal{
                QCoreApplication::translate("Settings",
                                            "'%1' is not a valid integer value for Integer type")
                    .arg(value.toString()),
                rule};
        return ValueRefusal{QCoreApplication::translate(
                                "Settings", "'%1' is not a valid value for %2 (allowed: %3)")
                                .arg(value.toString(), line.key, positionsOf(line.items)),
                            rule};
    }
    ReadValue read(const FormatLine&, int, const QString& value, const QString&, const FileValues&,
                   bool noting) const override {
        return inSaveForm(QString::number(readInteger(value).value_or(0)), value,
                          ReadReport::OtherForm, noting);
    }
    QString itemValue(const FormatLine&, int position) const override {
        return QString::number(position);
    }
    int itemOf(const FormatLine& line, const QString& value) const override {
        for (int i = 0; i < int(line.items.size()); ++i) {
            if (value == QString::number(i))
                return i;
        }
        return -1;
    }
    bool translatesItems() const override { return true; }
};

// A whole or two-decimal number under the line's number rule: rounded and
// brought into its range.
class NumberFormRule final : public ValueFormRule {
public:
    explicit NumberFormRule(bool whole) : m_whole(whole) {}

    void fillFromForm(FormatLine& line) const override { line.number.whole = m_whole; }
    ReadValue read(const FormatLine& line, int, const QString& value, const QString& previous,
                   const FileValues&, bool noting) const override {
        const NumberRule& rule = line.number;
        if (value.isEmpty())
            return {numberFileText(rule, rule.minimum), ReadReport::Empty};
        // A value the same as the field's text changes nothing: a decimal
        // number that still shows its starting "0" keeps it.
        if (value == previous)
            return {previous};
        const std::optional<double> number = readFileNumber(value);
        if (!number)
            return {previous, ReadReport::NotANumber};
        const qint64 hundredths = boundedNumber(rule, *number);
        QString read = numberFileText(rule, hundredths);
        if (!noting)
            return {std::move(read)};
        if (*number == hundredths / 100.0) {
            const ReadReport::Change change =
                read == value ? ReadReport::Taken : ReadReport::OtherForm;
            return {std::move(read), change};
        }
        const bool outOfRange = *number < rule.minimum / 100.0 || *number > rule.maximum / 100.0;
        return {std::move(read), outOfRange ? ReadReport::OutOfRange : ReadReport::Rounded};
    }
    bool readsSame(const FormatLine& line, const QString& a, const QString& b) const override {
        if (a == b)
            return true;
        const std::optional<qint64> first = heldNumber(line.number, a);
        return first && first == heldNumber(line.number, b);
    }

private:
    bool m_whole;
};

} // namespace

const ValueFormRule& formRule(ValueForm form) {
    static const FixedRule fixed;
    static const FlagRule flag;
    static const TextRule text;
    static const ListTextRule listText;
    static const ListPositionRule listPosition;
    static const NumberFormRule wholeNumber(true);
    static const NumberFormRule decimalNumber(false);
    static const GridFlagRule gridFlag;
    static const FlagRule serialMode;
    static const Serial2EnabledRule serial2Enabled;
    switch (form) {
    case ValueForm::Fixed:
        return fixed;
    case ValueForm::Flag:
        return flag;
    case ValueForm::Text:
        return text;
    case ValueForm::ListText:
        return listText;
    case ValueForm::ListPosition:
        return listPosition;
    case ValueForm::WholeNumber:
        return wholeNumber;
    case ValueForm::DecimalNumber:
        return decimalNumber;
    case ValueForm::GridFlag:
        return gridFlag;
    case ValueForm::SerialMode:
        return serialMode;
    case ValueForm::Serial2Enabled:
        return serial2Enabled;
    }
    return fixed;
}

} // namespace zol
