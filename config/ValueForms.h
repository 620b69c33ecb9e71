#pragma once

#include "FileFormat.h"
#include "Settings.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zol {

// The values a configuration text holds for the lines of the format (empty
// for a missing key), as reading finds them.
class FileValues {
public:
    virtual QStringView value(int index) const = 0;

protected:
    ~FileValues() = default;
};

// Why a value refuses the whole text: Open's reason (its message says
// "Error opening file: " and the reason), and the rule the value breaks, in
// the notes' words ("a position is 0, 1 or 2").
struct ValueRefusal {
    QString reason;
    QString rule;
};

// A value as reading takes it, and what reading did to it. The change is
// worked out only when it is asked for (noting): reading for the window does
// not pay for it.
struct ReadValue {
    QString value;
    ReadReport::Change change = ReadReport::Taken;
};

// How one kind of value (a ValueForm) is read and written, in one place:
// how it is read from a file and what reading changed, how Save writes it,
// and how a value is put in. The notes word what reading changed in
// ReadNotes.cpp; what zolcfg set takes for a value, and its words when it
// refuses one, are in cli/SetValues.cpp. Every line of the format has the
// rule of its form (FormatLine::rule); a new kind of value is a new rule.
class ValueFormRule {
public:
    // Fills in a line of this form when the table is built, with what the
    // form says of it (a number rule learns whether it is whole).
    virtual void fillFromForm(FormatLine& line) const;

    // Reading a file.

    // Whether a file's value reaches the setting at all (a fixed line's
    // never does).
    virtual bool readsFile() const { return true; }
    // Why the whole text is refused for value, or nothing. Checked for every
    // line before any value is taken.
    virtual std::optional<ValueRefusal> refusal(const FormatLine& line, QStringView value) const;
    // The value the line at index takes from value, the text's value for it;
    // previous is the setting's value before, file the text's other values.
    virtual ReadValue read(const FormatLine& line, int index, const QString& value,
                           const QString& previous, const FileValues& file, bool noting) const = 0;

    // Writing.

    // Whether Save writes the setting's value as it stands (savedValue()
    // then needs no copy).
    virtual bool writesAsItStands() const { return true; }
    // The value Save writes for the line at index.
    virtual QString saved(const FormatLine& line, const Settings& settings, int index) const;
    // Whether Save refuses value as not set (a list with no item chosen).
    virtual bool isUnset(const QString& value) const;
    // Whether the device reads two values Save writes for a line the same:
    // a number in two forms ("0" and "0.00") is one value.
    virtual bool readsSame(const FormatLine& line, const QString& a, const QString& b) const;

    // Puts a value into the line at index of settings, as the line's control
    // takes it (a digital I/O flag changes its row as the grid changes it,
    // and may not stay as set).
    virtual void set(const FormatLine& line, Settings& settings, int index,
                     const QString& value) const;

    // A list: the value of its item at position (none chosen: -1), the
    // position of the item that holds value (-1 for none), and whether it
    // shows its items translated.
    virtual QString itemValue(const FormatLine& line, int position) const;
    virtual int itemOf(const FormatLine& line, const QString& value) const;
    virtual bool translatesItems() const;

protected:
    ~ValueFormRule() = default;
};

// The rule of a form.
const ValueFormRule& formRule(ValueForm form);

} // namespace zol
