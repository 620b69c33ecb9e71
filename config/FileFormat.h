#pragma once

#include "ValueRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zol {

// How a line's value is written and read.
enum class ValueForm {
    Fixed,          // a constant of the format ("App=", "Ver=")
    Flag,           // "1" when set, else "0"
    Text,           // a text field's text
    ListText,       // the text of a list's chosen item
    ListPosition,   // the zero-based position of a list's chosen item
    WholeNumber,    // a whole number
    DecimalNumber,  // a number with two decimals
    GridFlag,       // one flag of a digital I/O row
    SerialMode,     // "1" for RS232 (items[0]), else RS422 / RS485 (items[1])
    Serial2Enabled, // port 2's "Enabled": written "0" unless RS232 is chosen
};

// One line of the settings file: its key, how its value is written and
// read, the setting's factory value and its name as the window shows it.
struct FormatLine {
    QString key; // e.g. "1Player_Gain=", "10Dig_Enabled="
    ValueForm form;
    // The setting as the window names it: "Network › Ethernet › IP Address".
    QString name;
    // The value Save writes right after start-up; for Fixed, always.
    QString defaultValue;
    bool read = true;     // false for "Ver=" and the two repeated ducker mutes
    bool address = false; // Text: an address field (digits and "." only)
    QStringList items;    // ListText, ListPosition, SerialMode: the choices
    NumberRule number;    // WholeNumber, DecimalNumber
    int digitalRow = -1;  // GridFlag: the row, 0 to 11
    int digitalFlag = -1; // GridFlag: 0 enabled, 1 output, 2 inverted, 3 default on
    int sameAs = -1;      // a line Open does not read: the line whose value it repeats
    QString sameAsKey;    // the key of the line sameAs names
};

// The 270 lines of a settings file in the order the writer puts them.
const std::vector<FormatLine>& settingsFileFormat();

} // namespace zol
