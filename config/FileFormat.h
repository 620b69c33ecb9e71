#pragma once

#include "ValueRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zol {

// How a line's value is written from its control and read back into it.
enum class ValueForm {
    Fixed,          // a constant of the format ("App=", "Ver=")
    Flag,           // a check box: "1" when ticked, else "0"
    Text,           // a text field's text
    ListText,       // the text of a drop-down list's selected item
    ListPosition,   // the zero-based position of a drop-down list's selected item
    WholeNumber,    // a whole-number spin box's text
    DecimalNumber,  // a two-decimal spin box's text
    GridFlag,       // one cell of a digital I/O row: "1" when it holds setText
    SerialMode,     // "1" when the RS232 radio button is chosen, else the RS422/RS485 button
    Serial2Enabled, // port 2's check box, written "0" unless RS232 is chosen
};

// Where the control of a line lives.
enum class ControlScope {
    None,   // no control (header lines)
    Window, // a control of the main window
    Grid,   // a cell of the main window's digital I/O grid
    Panel,  // a control of the DSP panel itself
    Frame,  // a control inside a frame instance on the DSP panel
};

// One line of the settings file.
struct FormatLine {
    QString key; // e.g. "1Player_Gain=", "10Dig_Enabled="
    ValueForm form;
    // The setting as the window names it: "Network › Ethernet › IP Address".
    QString name;
    // The value Save writes right after start-up.
    QString defaultValue;
    bool address = false;   // Text: an address field (digits and "." only)
    QStringList items;      // ListText, ListPosition: the list's items
    NumberRule number;      // WholeNumber, DecimalNumber
    int digitalFlag = -1;   // GridFlag: 0 enabled, 1 output, 2 inverted, 3 default on
    int sameAs = -1;        // a line Open does not read: the line whose value it repeats
    ControlScope scope;
    QString frame;    // Frame: the frame instance on the DSP panel, e.g. "FrameMix1In4OutBus1In3"
    QString control;  // objectName in the main window (Window, Grid), on the DSP panel (Panel)
                      // or inside the frame (Frame); "StringGridIOConfig" for Grid
    int gridRow = -1; // GridFlag: row 0..11
    int gridColumn = -1; // GridFlag: column 1..4
    QString setText;     // GridFlag: the cell text that means set: "t", "Output", "t", "On"
    QString fixedValue;  // Fixed: "ZOL4_Configurator", "1.1"
    bool read = true;    // false for "Ver=", "Ducker_Mute_Line1=", "Ducker_Mute_Line2="
    QString companion;   // SerialMode: the radio button chosen when the flag is clear
                         // ("RadioButtonRS422"); Serial2Enabled: the radio button that must be
                         // chosen for the box to be written ("RadioButtonRS232")
    QString sameAsKey;       // the key of the line sameAs names
};

// The 270 lines of a settings file in the order the writer puts them.
const std::vector<FormatLine>& SettingsFileFormat();

} // namespace zol
