#pragma once

#include "FileFormat.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zol {

// The settings of a settings file, each held as the value Save writes
// for its line: a flag "1" or "0", a text as its field holds it, a list's
// item text (empty while no item is chosen) or position, a number in the
// file's form ("0.10", "1000"; a decimal number still at its starting text
// is "0"). Port 2's "Enabled" holds its box's own state; the line is
// written "0" unless RS232 is chosen. A line that repeats another line
// answers that line's value.
class Settings {
public:
    // The factory settings, as the window has them right after start-up.
    Settings();

    // The value of the line at index (in the file's order).
    const QString& value(int index) const;
    // The value of the line with key ("Ethernet_IP="); empty for an unknown key.
    QString value(const QString& key) const;
    // Sets the value of a line as it stands; the value rules are the
    // caller's (readSettings(), or a control that holds the value).
    void setValue(int index, const QString& value);

    friend bool operator==(const Settings&, const Settings&) = default;

private:
    std::vector<QString> m_values;
};

// The digital I/O row rule: a disabled channel has no other flag. Whether a
// row's flag can hold a value, given the row's enabled flag, or why not.
// Reading a file, the grid, zolcfg set and the notes all follow it. An
// input's default is a value of the row like the others: the grid offers
// "On" on an input too, Save writes it and reading takes it back.
enum class DigitalFlagRule { Applies, ChannelDisabled };
DigitalFlagRule digitalFlagRule(DigitalFlag flag, bool enabled);

// A digital I/O row as the grid holds it: each of its four flags set, clear
// or none. None shows nothing and is written as 0: the three other flags of
// a disabled channel, and a default that was never chosen (an input's
// default read as 0, or the default of a channel switched off and on
// again).
enum class DigitalValue { None, Clear, Set };
class DigitalRow {
public:
    DigitalRow() = default;
    DigitalRow(DigitalValue enabled, DigitalValue output, DigitalValue inverted,
               DigitalValue defaultOn)
        : m_values{enabled, output, inverted, defaultOn} {}

    DigitalValue& operator[](DigitalFlag flag) { return m_values[size_t(flag)]; }
    DigitalValue operator[](DigitalFlag flag) const { return m_values[size_t(flag)]; }
    // Whether the channel is not switched off (its enabled flag is not clear).
    bool enabled() const { return (*this)[DigitalFlag::Enabled] != DigitalValue::Clear; }

    friend bool operator==(const DigitalRow&, const DigitalRow&) = default;

private:
    std::array<DigitalValue, 4> m_values{};
};

// The row that the four flags of a row in settings give (a flag is "1" or
// not): a disabled channel has none of the others; an input whose default is
// not on has no default.
DigitalRow digitalRow(const Settings& settings, int row);
// The row as the window starts: the factory flags as they stand. An input's
// default shows too, which reading a file leaves empty.
DigitalRow startDigitalRow(int row);
// Puts a row's four flags into settings: a flag is "1" exactly when it is set.
void setDigitalRow(Settings& settings, int row, const DigitalRow& values);

// What the user does to one flag of a row: a click (or Space) on a check
// cell, or choosing an item of a list laid over a direction or default cell.
struct DigitalEdit {
    enum Kind { Click, Choose };
    Kind kind = Click;
    DigitalFlag flag = DigitalFlag::Enabled;
    bool chosen = false; // Choose: the item chosen (Output, On)
};
// How the grid changes a flag: a click on the box of the enabled and the
// inverted flag, an item chosen for the direction and the default.
DigitalEdit::Kind digitalEditKind(DigitalFlag flag);
// The line of a row's flag.
int digitalLine(int row, DigitalFlag flag);
// The row after an edit. A click on the enabled flag switches the channel
// off (the three others become none) or on as a plain input, not inverted,
// with its default left as it was (none); a click on the inverted flag of an
// enabled channel toggles it. Choosing sets the direction or the default of
// an enabled channel and leaves the other one. Anything else changes
// nothing.
DigitalRow editDigitalRow(const DigitalRow& row, const DigitalEdit& edit);
// Sets the digital I/O line at index as the grid sets it: the row changes
// by the edit that sets the flag, if it is not set already (an edit the row
// rule does not allow changes nothing).
void setDigitalFlag(Settings& settings, int line, bool set);

// The index of the line with key, or -1.
int lineIndex(QStringView key);

// Whether settings choose RS232 as the serial mode: its line holds "1"; any
// other value is RS422 / RS485.
bool isRs232(const Settings& settings);
// A serial mode's name as the window shows it, its item of the mode's list:
// "RS232" (rs232) or "RS422 / RS485".
QString serialModeName(bool rs232);

// Why Open refuses a configuration text. The window's message adds the
// file's path to the first two.
struct OpenRefusal {
    enum Kind {
        Empty,           // "Could not read file: " and the path
        NotSettingsFile, // "Not valid configurator file: " and the path
        BadValue,        // "Error opening file: " and reason
    };
    Kind kind = Empty;
    QString reason; // BadValue: which value and why
    int line = -1;  // BadValue, NotSettingsFile: the line of the format whose value refused it
    // Where the text refused: the line of the text that holds the value
    // (0: the text lacks the key), the value, the rule it breaks ("a
    // position is 0, 1 or 2"), and how many lines the text has.
    int textLine = 0;
    QString value;
    QString rule;
    int textLines = 0;

    QString message(const QString& path) const;
};
// "Error opening file: " and reason: the message of a file that could not
// be taken once it was read (a bad value, or a page that could not be bound).
QString openingErrorText(const QString& reason);

// The settings of a configuration text, or why it is refused. Each line is
// read by its setting's rule: a flag is set exactly when its value is "1";
// a text goes through the text field rule; a list text chooses the first
// item that matches it ignoring case (none when no item does); a list
// position must name an item, or the whole text is refused; a number is
// rounded and brought into its range (an empty value gives the minimum, a
// value that is not a number keeps the previous one, and "0" keeps a
// decimal number that still shows its starting "0"); a digital I/O row is
// read as a whole (a disabled row has no other flag). Lines Open does not
// read keep their values from previous. All or nothing: a refused text gives
// no settings.
struct ReadResult {
    std::optional<Settings> settings;
    std::optional<OpenRefusal> refusal;
};
// What reading a text found and did, line by line: for each line of the
// format the line of the text that gives its value (1-based; 0 when the key
// is missing), the value as it stands there and what reading made of it;
// and each line of the text that gives no value: one that holds no "=", one
// whose key the format lacks, and a key's repeat (only its first line
// counts).
struct ReadReport {
    // What reading did with a value it found, when it did not take it as
    // it stands.
    enum Change {
        Taken,             // taken as it stands
        NotRead,           // a line Open does not read: Save writes another value
        NotOne,            // a flag that is not "1": read as 0
        ChannelDisabled,   // a digital I/O flag on a disabled channel: read as 0
        NotWritten,        // taken, but Save writes another value: port 2 outside RS232 mode
        ForeignCharacters, // a text with characters its field does not take: left out
        Cut,               // a text longer than its field: cut
        OtherCase,         // a list text that matches an item in another case
        NoItem,            // a list text that matches no item: none is chosen
        OtherForm,         // a number or list position that Save writes in another form
        Empty,             // an empty number: read as its minimum
        NotANumber,        // a number that is none: the setting keeps its value
        OutOfRange,        // a number brought into its range
        Rounded,           // a number rounded to its step
    };
    struct Found {
        int textLine = 0;
        QStringView value; // in the text read, which must outlive the report
        Change change = Taken;
    };
    enum Ignored { NoSetting, UnknownKey, Repeat };
    struct IgnoredLine {
        int textLine;
        Ignored kind;
        QString text; // NoSetting: the line; UnknownKey: its key
        int line;     // Repeat: the line of the format it repeats
    };
    std::vector<Found> lines; // one per line of the format
    std::vector<IgnoredLine> ignored;

    // Whether reading changed the setting of a line: its value was not
    // taken as it stands (a missing key counts; so does a line Save writes
    // otherwise), but for a number in another form or a list item in
    // another case, which are the same value.
    static bool changes(const Found& found) {
        return found.textLine == 0 ||
               (found.change != Taken && found.change != OtherForm && found.change != OtherCase);
    }
    // How many settings reading changed. And whether it changed anything, a
    // line it ignored included.
    int changedSettings() const;
    bool changedAnything() const { return !ignored.empty() || changedSettings() > 0; }
};
// With a report, reading also says where it found each value and which
// lines it ignored (for the notes of zolcfg check).
ReadResult readSettings(const QString& text, const Settings& previous = Settings(),
                        ReadReport* report = nullptr);

// The value Save writes for the line at index: a fixed line's own value;
// port 2's "Enabled" "0" unless RS232 is chosen, whatever its box holds;
// otherwise the line's value in settings.
QString savedValue(const Settings& settings, int index);

// Whether the device reads the line at index the same in two settings: the
// values Save writes for it are one value (a number in two forms, port 2's
// "Enabled" written 0 outside RS232 mode whatever its box holds).
bool deviceReadsSame(const Settings& a, const Settings& b, int index);

// The configuration text of settings: every line in the file's order.
QString writeSettings(const Settings& settings);

// Why Save refuses settings: the first of its checks, in their order, that
// fails. line is the line whose field the user is sent to.
struct SaveRefusal {
    enum Kind {
        BadAddress,    // line is the address field
        UnsetList,     // line is the list
        SameInterface, // line is the Ethernet interface list
    };
    Kind kind;
    QString message;
    int line = -1;
};
// The message an address line gives when its address is refused
// ("Ethernet IP not valid"), on leaving its field and in Save; empty for a
// line that holds no address.
QString addressRefusal(int line);

// Save's checks in order: the eight addresses, the lists with no item
// chosen, the two network interfaces. Nothing when Save may write.
std::optional<SaveRefusal> checkSave(const Settings& settings);

} // namespace zol
