#pragma once

#include "ValueRules.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zol {

class ValueFormRule;

// How a line's value is written and read; each form has its rule
// (ValueForms.h).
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

// The name of each kind of line, in the file's order. A line of a family
// is named with its indices: (PlayerGain, 3) is "3Player_Gain=",
// (Bus1Send, 3, 2) "3In_2Out_Mix_Bus1=", (DigitalEnabled, 0) "0Dig_Enabled=".
enum class Line {
    App,
    Version,
    DigitalEnabled,
    DigitalIsOutput,
    DigitalInverted,
    DigitalDefaultOn,
    EthernetNic,
    EthernetIp,
    EthernetSubnet,
    EthernetDns,
    EthernetGateway,
    FtpUsername,
    FtpPassword,
    WifiNic,
    WifiIp,
    WifiSubnet,
    WifiGateway,
    WifiSsid,
    WifiPassword,
    QScopeIp,
    QScopePort,
    SerialIsRs232,
    Serial1Enabled,
    Serial1Baud,
    Serial1DataBits,
    Serial1StopBits,
    Serial1Parity,
    Serial1Duplex,
    Serial2Enabled,
    Serial2Baud,
    Serial2DataBits,
    Serial2StopBits,
    Serial2Parity,
    PlayerGain,
    PlayerMute,
    Bus1Send,
    LineInGain,
    LineInEqBypass,
    LineInEqBoost,
    LineInEqFrequency,
    LineInEqQFactor,
    LineInCompThreshold,
    LineInCompRatio,
    LineInMute,
    LineInDuckerMute,
    DuckerMuteLine1,
    DuckerMuteLine2,
    DuckerThreshold,
    DuckerValue,
    DuckerHold,
    Bus2Send,
    OutLowPassBypass,
    OutLowPassFrequency,
    OutLowPassQFactor,
    OutHighPassBypass,
    OutHighPassFrequency,
    OutHighPassQFactor,
    OutEqBypass,
    OutEqBoost,
    OutEqFrequency,
    OutEqQFactor,
    OutGain,
    OutMute,
    CurrentShow,
    UnloadPlayers,
    Count,
    None = Count, // no line
};

// The digital I/O channels: one row of four flags each.
inline constexpr int kDigitalChannels = 12;

// The four flags of a digital I/O row, in the order of the row's lines.
enum class DigitalFlag { Enabled, Output, Inverted, DefaultOn };
inline constexpr std::array<DigitalFlag, 4> kDigitalFlags = {
    DigitalFlag::Enabled, DigitalFlag::Output, DigitalFlag::Inverted, DigitalFlag::DefaultOn};

// The serial mode in which the window shows a setting.
enum class SerialModes {
    Both,
    Rs232, // port 2's settings
    Rs422, // RS422 / RS485: port 1's duplex
};

// One item of a list: the value a file holds for it, and the text the list
// shows (in the source language; translated when shown where translate is
// set, while device terms such as baud rates and parities stay as they are).
struct ListItem {
    QString value;
    QString text;
    bool translate = false;
};

// One line of the settings file: its key, how its value is written and
// read, the setting's factory value and its name as the window shows it.
struct FormatLine {
    Line id;
    // The name a screen reader reads for the setting's control ("Player %1
    // gain (dB)"), one sentence in the source language; accessibleName()
    // gives it translated, with the line's numbers put in.
    const char* accessibleName = nullptr;
    int familyIndex = 0;    // the index in a family (a digital I/O row counts from 0)
    int subFamilyIndex = 0; // the index in a sub-family (an equaliser band, a mix-bus output)
    QString key;            // e.g. "1Player_Gain=", "10Dig_Enabled="
    ValueForm form;
    const ValueFormRule* rule = nullptr; // the form's rule
    // The setting as the window names it: "Network › Ethernet › IP Address".
    QString name;
    // The words beside the setting's control where they are not the last
    // part of its name (the DSP panel's "Gain (dB)"), in the source
    // language; caption() gives the words either way, translated.
    const char* caption = nullptr;
    // The value Save writes right after start-up; for Fixed, always.
    QString defaultValue;
    bool openReads = true; // false for "Ver=" and the two repeated ducker mutes
    bool address =
        false; // Text: an address field (digits and "." only): one with an addressMessage
    // An address: the message Save gives when it refuses it, which leaving
    // its field gives too (source text; translated in the "Settings"
    // context), and its place in Save's order of address checks.
    const char* addressMessage = nullptr;
    int saveOrder = -1;
    // Text: the address checked when the field is left (an address field's
    // own, the Wi-Fi gateway for the free-text fields); Line::None for none.
    Line leaveCheck = Line::None;
    // ListText, ListPosition, SerialMode: the choices as the list shows
    // them (listItem() adds what the file holds for each).
    QStringList items;
    NumberRule number; // WholeNumber, DecimalNumber (whole made from the form)
    // GridFlag: the flag of the row (familyIndex) that the line holds.
    std::optional<DigitalFlag> digitalFlag = std::nullopt;
    int repeatsLine = -1; // a line Open does not read: the line whose value it repeats
    // A serial port's list, which the window offers only while the port's
    // "Enabled" box (this line) is ticked; Line::None for any other line.
    Line enabledBy = Line::None;
    // The serial mode in which the window shows the setting.
    SerialModes shownIn = SerialModes::Both;
};

// The item at position of a list's line: what the file holds for it (its
// text, or its position) and what the list shows.
ListItem listItem(const FormatLine& line, int position);

// The lines of a settings file in the order the writer puts them.
const std::vector<FormatLine>& settingsFileFormat();

// The translation context of the lines' accessible names.
inline constexpr char kAccessibleNameContext[] = "SettingName";

// The name a screen reader reads for the control of line (an index into
// settingsFileFormat()), translated, with the line's numbers in it:
// "Wi-Fi subnet", "Channel 3 enabled", "Output 2 EQ band 1 Q factor".
// Empty for no such line.
QString accessibleName(int line);

// The translation context of the captions beside the controls.
inline constexpr char kCaptionContext[] = "SettingCaption";

// The words the window shows beside the control of line (an index into
// settingsFileFormat()), translated: "Baud Rate" for "Serial › Serial 1 ›
// Baud Rate", "Gain (dB)" for a player's gain. Every caption of a setting,
// on a form, on the DSP panel or over the grid's columns, comes from here.
// Empty for no such line.
QString caption(int line);

// The index of the line named id with those indices in its family and
// sub-family, or -1 for none.
int lineIndex(Line id, int familyIndex = 0, int subFamilyIndex = 0);

// Whether the window shows the line at index while the serial mode is RS232
// (rs232) or RS422 / RS485.
bool shownInMode(int line, bool rs232);

} // namespace zol
