/*
 * Builds the table of the settings file's lines and answers questions about it. The constexpr
 * templates describe each kind of line once; buildFormat expands them in file order through
 * addFamily and lineOf, filling in the family and sub-family indices. settingsFileFormat does this
 * on its first call and keeps the result, so a line's position in that list can serve as its
 * number for the rest of the run. The functions after it take such a position, a FormatLine or a
 * Line id, and read the same shared list. The order of the calls in buildFormat therefore matters,
 * both for the file's layout and for lines that repeat an earlier one.
 */
#include "FileFormat.h"

#include "ValueForms.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

namespace zol {
namespace {

using enum ValueForm;

// The template of one line of a family of lines. In key and name "%n"
// stands for the family's index, "%c" for the index plus one (a digital I/O
// channel) and "%j" for the index of a sub-family (an equaliser band, a
// mix-bus output).
struct LineTemplate {
    // All lines made from one template share this id. lineIndex tells them apart by the family and
    // sub-family index.
    Line id;
    // The name a screen reader reads for the setting's control: one
    // sentence, %1 standing for the family's number (a channel counts from
    // 1) and %2 for the sub-family's.
    const char* accessibleName;
    // Ends with "=", just as forEachConfigLine keeps the "=" in ConfigLine::key. The show command
    // relies on it too when it chops one character off for its JSON keys.
    std::u16string_view key;
    // Selects the line's rule through formRule, and in typedValue the check that a typed value
    // goes through.
    ValueForm form;
    // The setting as the window names it, by its page, group and caption:
    // "Network › Ethernet › IP Address". Where that is the accessible name
    // under its page and group, the row gives only those, as place ("Misc ›
    // Show", "DSP"), and the name is the place, " › " and the accessible
    // name.
    std::u16string_view name = {};
    std::u16string_view place = {};
    // The caption beside the control where it is not the name's last part.
    const char* caption = nullptr;
    // Copied into the line as it stands, without reformatting, so "0" and "0.10" keep their
    // spelling. Left out, as for Wifi_SSID, it means an empty value.
    std::u16string_view defaultValue = {};
    // Set on the four lines of a digital I/O row and left empty on the other templates.
    std::optional<DigitalFlag> digitalFlag = std::nullopt;
    // False for the version line and for the two ducker mute lines that repeat a line input's
    // setting.
    bool openReads = true;
    // An address: the message Save and leaving its field give when it is
    // refused, and its place in Save's order of checks. Leaving the field
    // checks the address.
    const char* addressMessage = nullptr;
    // The eight addresses hold 0 to 7, each number once; -1 marks a line that is no address. A new
    // address needs a number of its own.
    int saveOrder = -1;
    // A text field that holds no address: the address checked when the
    // field is left.
    Line leaveCheck = Line::None;
    // Views one of the static arrays below, which live as long as the program. lineOf copies the
    // texts, so the finished lines do not depend on the span.
    std::span<const std::u16string_view> items = {};
    // A number's range and step; whether it is whole comes from the form.
    NumberRule number = {};
    // The key of the line this line repeats, which comes before it.
    std::u16string_view repeatsKey = {};
    // A serial port's list: the port's "Enabled" line.
    Line enabledBy = Line::None;
    // Rs232 on the lines of serial port 2, Rs422 on the duplex line of port 1; shownInMode
    // evaluates it.
    SerialModes shownIn = SerialModes::Both;
};

// Line templates written together for each family index: once when count
// is 0, else once for every sub-index from 1 to count (a sub-family: the
// bands of an equaliser, the outputs of a mix bus).
struct SubFamily {
    // 0 also makes addFamily store sub-family index 0, by which accessibleName knows that the line
    // has no second number.
    int count;
    // Written as one block for each sub-index: the lines of band 1 all come before the first line
    // of band 2.
    std::span<const LineTemplate> templates;
};

// A range with its step (whole numbers step by 1).
constexpr NumberRule range(double minimum, double maximum, double step = 1) {
    // Limits and step are held in hundredths, so that 0.5 becomes 50 and -100 becomes -10000. The
    // cast cuts off rather than rounds, which is exact for the limits used here; a product that
    // falls just under a whole number, as 0.29 * 100 does, would lose one hundredth.
    return {.minimum = qint64(minimum * 100),
            .maximum = qint64(maximum * 100),
            .step = qint64(step * 100)};
}

// Held as -10000 to 2400 in steps of 50. Used for players, line inputs and outputs.
constexpr NumberRule kGain = range(-100, 24, 0.5);
// The usual range of a mix-bus send, for bus 2 and for most players on bus 1; it ends at 6.
constexpr NumberRule kSend = range(-100, 6, 0.5);
// Has the same numbers as kGain today but is a separate constant, so that a change to the gain
// range leaves the sends alone.
constexpr NumberRule kWideSend = range(-100, 24, 0.5);
// Takes the default step of 1, held as 100, although the lines that use it are decimal numbers.
constexpr NumberRule kBoost = range(-20, 20);
// Shared by the equaliser bands and the output filters, whose default of 1000 lies inside it.
constexpr NumberRule kFrequency = range(0, 96000);
// Held as 10 to 2000 in steps of 10. The lines that use it start at "0.10", which is the lower
// limit itself.
constexpr NumberRule kQFactor = range(0.1, 20, 0.1);

// Both the Ethernet and the Wi-Fi line choose from this list; they differ in their default, "1"
// and "2".
constexpr std::u16string_view kInterfaces[] = {u"1", u"2"};
// The line with these items is written as a flag: typedValue takes "1" or "0" for it, not one of
// these texts.
constexpr std::u16string_view kSerialModes[] = {u"RS232", u"RS422 / RS485"};
// Shared by both serial ports. These are texts, not numbers: a typed rate has to match an entry,
// and a value between two entries is refused.
constexpr std::u16string_view kBaudRates[] = {u"110",   u"300",   u"600",   u"1200",
                                              u"2400",  u"4800",  u"9600",  u"14400",
                                              u"19200", u"38400", u"56000", u"57600"};
// With a single entry, "8" is the one value that typedItem accepts for a data-bits line.
constexpr std::u16string_view kDataBits[] = {u"8"};
// The default "1" is the text of an entry here, not a position; a position would make it the
// second entry.
constexpr std::u16string_view kStopBits[] = {u"1", u"2"};
// typedItem ignores case when it matches, so "even" finds "Even".
constexpr std::u16string_view kParities[] = {u"None", u"Odd", u"Even"};
// Used by port 1 alone; port 2 has no duplex line.
constexpr std::u16string_view kDuplexModes[] = {u"Half", u"Full"};
// Shown translated; the file holds their positions.
constexpr std::u16string_view kRatios[] = {QT_TRANSLATE_NOOP("FileFormat", u"1:1 (Bypass)"),
                                           QT_TRANSLATE_NOOP("FileFormat", u"2:1"),
                                           QT_TRANSLATE_NOOP("FileFormat", u"4:1")};

// The first two lines of the file. Both are Fixed, so typedValue refuses any new value for them.
// The identifier is read on opening, while the version is written but not read.
constexpr LineTemplate kHeader[] = {
    {.id = Line::App,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Settings file identifier"),
     .key = u"App=",
     .form = Fixed,
     .name = u"Identifies a settings file of this program",
     .defaultValue = u"ZOL4_Configurator"},
    {.id = Line::Version,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Settings file format version"),
     .key = u"Ver=",
     .form = Fixed,
     .name = u"Version of the format (not read)",
     .defaultValue = u"1.1",
     .openReads = false},
};

// One grid row for each channel. Keys count channels from 0 and names from 1: "0Dig_Enabled=" is
// "Digital IO › channel 1 › Enabled". A channel starts as an enabled input, neither inverted nor
// on by default. The form GridFlag is also what makes accessibleName add one to the index and
// mayNotStayReason give its warning.
constexpr LineTemplate kDigitalRow[] = {
    {
        .id = Line::DigitalEnabled,
        .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Channel %1 enabled"),
        .key = u"%nDig_Enabled=",
        .form = GridFlag,
        .name = u"Digital IO › channel %c › Enabled",
        .defaultValue = u"1",
        .digitalFlag = DigitalFlag::Enabled,
    },
    {
        .id = Line::DigitalIsOutput,
        .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Channel %1 direction"),
        .key = u"%nDig_IsOutput=",
        .form = GridFlag,
        .name = u"Digital IO › channel %c › Input/Output",
        .defaultValue = u"0",
        .digitalFlag = DigitalFlag::Output,
    },
    {
        .id = Line::DigitalInverted,
        .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Channel %1 inverted"),
        .key = u"%nDig_Inverted=",
        .form = GridFlag,
        .name = u"Digital IO › channel %c › Invert",
        .defaultValue = u"0",
        .digitalFlag = DigitalFlag::Inverted,
    },
    {
        .id = Line::DigitalDefaultOn,
        .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Channel %1 default"),
        .key = u"%nDig_DefaultOn=",
        .form = GridFlag,
        .name = u"Digital IO › channel %c › Default",
        .defaultValue = u"0",
        .digitalFlag = DigitalFlag::DefaultOn,
    },
};

// The rows stand in file order, which is not the order of Save's checks: those go by saveOrder,
// which takes DNS first, then the two gateways, the Ethernet, Wi-Fi and Q-Scope IP addresses, and
// the two subnets last. An addressMessage is what makes a Text line an address, limited to digits
// and dots. The user name, password and SSID fields are plain text, and leaving one of them checks
// the Wi-Fi gateway instead.
constexpr LineTemplate kNetwork[] = {
    {.id = Line::EthernetNic,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ethernet network interface"),
     .key = u"Ethernet_NIC=",
     .form = ListText,
     .name = u"Network › Ethernet › Tavorin Network Interface #",
     .defaultValue = u"1",
     .items = kInterfaces},
    {.id = Line::EthernetIp,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ethernet IP address"),
     .key = u"Ethernet_IP=",
     .form = Text,
     .name = u"Network › Ethernet › IP Address",
     .defaultValue = u"192.168.1.1",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Ethernet IP not valid"),
     .saveOrder = 3},
    {.id = Line::EthernetSubnet,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ethernet subnet"),
     .key = u"Ethernet_Subnet=",
     .form = Text,
     .name = u"Network › Ethernet › Subnet",
     .defaultValue = u"255.255.255.0",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Ethernet Subnet not valid"),
     .saveOrder = 6},
    {.id = Line::EthernetDns,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ethernet DNS"),
     .key = u"Ethernet_DNS=",
     .form = Text,
     .name = u"Network › Ethernet › DNS",
     .defaultValue = u"192.168.1.1",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Ethernet DNS not valid"),
     .saveOrder = 0},
    {.id = Line::EthernetGateway,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ethernet gateway"),
     .key = u"Ethernet_Gateway=",
     .form = Text,
     .name = u"Network › Ethernet › Gateway",
     .defaultValue = u"192.168.1.1",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Ethernet Gateway not valid"),
     .saveOrder = 1},
    {.id = Line::FtpUsername,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "FTP username"),
     .key = u"FTP_Username=",
     .form = Text,
     .name = u"Network › Ethernet › FTP Username",
     .defaultValue = u"qelt",
     .leaveCheck = Line::WifiGateway},
    {.id = Line::FtpPassword,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "FTP password"),
     .key = u"FTP_Password=",
     .form = Text,
     .name = u"Network › Ethernet › FTP Password",
     .defaultValue = u"mivo",
     .leaveCheck = Line::WifiGateway},
    {.id = Line::WifiNic,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi network interface"),
     .key = u"Wifi_NIC=",
     .form = ListText,
     .name = u"Network › Wifi › Tavorin Network Interface #",
     .defaultValue = u"2",
     .items = kInterfaces},
    {.id = Line::WifiIp,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi IP address"),
     .key = u"Wifi_IP=",
     .form = Text,
     .name = u"Network › Wifi › IP Address",
     .defaultValue = u"192.168.1.2",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Wifi IP not valid"),
     .saveOrder = 4},
    {.id = Line::WifiSubnet,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi subnet"),
     .key = u"Wifi_Subnet=",
     .form = Text,
     .name = u"Network › Wifi › Subnet",
     .defaultValue = u"255.255.255.0",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Wifi Subnet not valid"),
     .saveOrder = 7},
    {.id = Line::WifiGateway,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi gateway"),
     .key = u"Wifi_Gateway=",
     .form = Text,
     .name = u"Network › Wifi › Gateway",
     .defaultValue = u"192.168.1.2",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Wifi Gateway not valid"),
     .saveOrder = 2},
    {.id = Line::WifiSsid,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi access point SSID"),
     .key = u"Wifi_SSID=",
     .form = Text,
     .name = u"Network › Wifi › Wifi Access Point SSID",
     .leaveCheck = Line::WifiGateway},
    {.id = Line::WifiPassword,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Wi-Fi access point password"),
     .key = u"Wifi_Password=",
     .form = Text,
     .name = u"Network › Wifi › Wifi Access Point Password",
     .leaveCheck = Line::WifiGateway},
    {.id = Line::QScopeIp,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Q-Scope server IP address"),
     .key = u"QScope_IP=",
     .form = Text,
     .name = u"Q-Scope › Server IP Address",
     .defaultValue = u"192.168.1.10",
     .addressMessage = QT_TRANSLATE_NOOP("Settings", "Q-Scope IP not valid"),
     .saveOrder = 5},
    {.id = Line::QScopePort,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Q-Scope server port"),
     .key = u"QScope_Port=",
     .form = WholeNumber,
     .name = u"Q-Scope › Server Port",
     .defaultValue = u"6522",
     .number = range(1, 65535)},
};

// The port number is part of the key's literal text and each port has its own ids, so these are
// single lines and not a family with an index. The lists of a port name its "Enabled" line in
// enabledBy. Port 2 is shown in RS232 mode only, and the duplex of port 1 in the other mode only;
// their lines are in the file in either mode.
constexpr LineTemplate kSerial[] = {
    {.id = Line::SerialIsRs232,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial mode"),
     .key = u"Serial_Is_RS232=",
     .form = SerialMode,
     .name = u"Serial › Serial Mode › RS232",
     .defaultValue = u"1",
     .items = kSerialModes},
    {.id = Line::Serial1Enabled,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 enabled"),
     .key = u"1Serial_Enabled=",
     .form = Flag,
     .name = u"Serial › Serial 1 › Enabled",
     .defaultValue = u"0"},
    {.id = Line::Serial1Baud,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 baud rate"),
     .key = u"1Serial_Baud=",
     .form = ListText,
     .name = u"Serial › Serial 1 › Baud Rate",
     .defaultValue = u"9600",
     .items = kBaudRates,
     .enabledBy = Line::Serial1Enabled},
    {.id = Line::Serial1DataBits,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 data bits"),
     .key = u"1Serial_Data_Bits=",
     .form = ListText,
     .name = u"Serial › Serial 1 › Data Bits",
     .defaultValue = u"8",
     .items = kDataBits,
     .enabledBy = Line::Serial1Enabled},
    {.id = Line::Serial1StopBits,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 stop bits"),
     .key = u"1Serial_Stop_Bits=",
     .form = ListText,
     .name = u"Serial › Serial 1 › Stop Bits",
     .defaultValue = u"1",
     .items = kStopBits,
     .enabledBy = Line::Serial1Enabled},
    {.id = Line::Serial1Parity,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 parity"),
     .key = u"1Serial_Parity=",
     .form = ListText,
     .name = u"Serial › Serial 1 › Parity",
     .defaultValue = u"None",
     .items = kParities,
     .enabledBy = Line::Serial1Enabled},
    {.id = Line::Serial1Duplex,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 1 duplex"),
     .key = u"1Serial_Duplex=",
     .form = ListText,
     .name = u"Serial › Serial 1 › Duplex",
     .defaultValue = u"Half",
     .items = kDuplexModes,
     .enabledBy = Line::Serial1Enabled,
     .shownIn = SerialModes::Rs422},
    {.id = Line::Serial2Enabled,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 2 enabled"),
     .key = u"2Serial_Enabled=",
     .form = Serial2Enabled,
     .name = u"Serial › Serial 2 › Enabled",
     .defaultValue = u"0",
     .shownIn = SerialModes::Rs232},
    {.id = Line::Serial2Baud,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 2 baud rate"),
     .key = u"2Serial_Baud=",
     .form = ListText,
     .name = u"Serial › Serial 2 › Baud Rate",
     .defaultValue = u"9600",
     .items = kBaudRates,
     .enabledBy = Line::Serial2Enabled,
     .shownIn = SerialModes::Rs232},
    {.id = Line::Serial2DataBits,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 2 data bits"),
     .key = u"2Serial_Data_Bits=",
     .form = ListText,
     .name = u"Serial › Serial 2 › Data Bits",
     .defaultValue = u"8",
     .items = kDataBits,
     .enabledBy = Line::Serial2Enabled,
     .shownIn = SerialModes::Rs232},
    {.id = Line::Serial2StopBits,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 2 stop bits"),
     .key = u"2Serial_Stop_Bits=",
     .form = ListText,
     .name = u"Serial › Serial 2 › Stop Bits",
     .defaultValue = u"1",
     .items = kStopBits,
     .enabledBy = Line::Serial2Enabled,
     .shownIn = SerialModes::Rs232},
    {.id = Line::Serial2Parity,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Serial 2 parity"),
     .key = u"2Serial_Parity=",
     .form = ListText,
     .name = u"Serial › Serial 2 › Parity",
     .defaultValue = u"None",
     .items = kParities,
     .enabledBy = Line::Serial2Enabled,
     .shownIn = SerialModes::Rs232},
};

// With place given instead of name, nameOf builds the name: the gain of player 3 is "DSP › Player
// 3 gain (dB)". Its last part is longer than the text beside the control, hence the separate
// caption.
constexpr LineTemplate kPlayer[] = {
    {.id = Line::PlayerGain,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Player %1 gain (dB)"),
     .key = u"%nPlayer_Gain=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Gain (dB)"),
     .defaultValue = u"0",
     .number = kGain},
    {.id = Line::PlayerMute,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Player %1 mute"),
     .key = u"%nPlayer_Mute=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mute"),
     .defaultValue = u"0"},
};
// Here %n is the player and %j the output, so player 2 to output 3 has the key
// "2In_3Out_Mix_Bus1=".
constexpr LineTemplate kBus1Send[] = {
    {.id = Line::Bus1Send,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Mix bus 1 player %1 to output %2 (dB)"),
     .key = u"%nIn_%jOut_Mix_Bus1=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mix Bus 1 (dB)"),
     .defaultValue = u"0",
     .number = kSend},
};
// Players 6 and 8 may send more to mix bus 1.
constexpr LineTemplate withRange(LineTemplate member, NumberRule number) {
    // The parameter is a copy, so the template passed in keeps its own range. Everything but the
    // range carries over, the id and the key included.
    member.number = number;
    return member;
}
// Because the id stays Line::Bus1Send, lineIndex finds the sends of players 6 and 8 in the same
// way as those of the other players.
constexpr LineTemplate kBus1WideSend[] = {withRange(kBus1Send[0], kWideSend)};

// A line input: its gain, its equaliser's three bands, its dynamics and mutes.
constexpr LineTemplate kLineInGain[] = {
    {.id = Line::LineInGain,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 gain (dB)"),
     .key = u"%nLine_In_Gain=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Gain (dB)"),
     .defaultValue = u"0",
     .number = kGain},
};
// Four lines for each band, with %n the input and %j the band: input 2, band 3 gives
// "2Line_In_3EQ_Boost=". A band starts bypassed.
constexpr LineTemplate kLineInBand[] = {
    {.id = Line::LineInEqBypass,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 EQ band %2 bypass"),
     .key = u"%nLine_In_%jEQ_Bypass=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Bypass"),
     .defaultValue = u"1"},
    {.id = Line::LineInEqBoost,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 EQ band %2 boost (dB)"),
     .key = u"%nLine_In_%jEQ_Boost=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Boost (dB)"),
     .defaultValue = u"0",
     .number = kBoost},
    {.id = Line::LineInEqFrequency,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 EQ band %2 frequency"),
     .key = u"%nLine_In_%jEQ_Freq=",
     .form = WholeNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Freq"),
     .defaultValue = u"1000",
     .number = kFrequency},
    {.id = Line::LineInEqQFactor,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 EQ band %2 Q factor"),
     .key = u"%nLine_In_%jEQ_QFactor=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Q Factor"),
     .defaultValue = u"0.10",
     .number = kQFactor},
};
// Written after all three bands of the input. The compression line holds a position, so its
// default "0" means the first ratio, "1:1 (Bypass)"; reordering the ratios would change the
// meaning of files already saved. The ducker mute here is the line that opening a file reads; its
// repeat among the ducker's lines is not read.
constexpr LineTemplate kLineInDynamics[] = {
    {.id = Line::LineInCompThreshold,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 compressor threshold (dB)"),
     .key = u"%nLine_In_Dyn_Threshold=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Threshold (dB)"),
     .defaultValue = u"-40.00",
     .number = range(-89, -1)},
    {.id = Line::LineInCompRatio,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 compression ratio"),
     .key = u"%nLine_In_Dyn_Comp=",
     .form = ListPosition,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Compression"),
     .defaultValue = u"0",
     .items = kRatios},
    {.id = Line::LineInMute,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 mute"),
     .key = u"%nLine_In_Mute=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mute"),
     .defaultValue = u"0"},
    {.id = Line::LineInDuckerMute,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input %1 ducker mute"),
     .key = u"%nLine_In_Ducker_Mute=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mute"),
     .defaultValue = u"0"},
};

// The two mute lines repeat the line inputs' ducker mutes and are not read.
constexpr LineTemplate kDucker[] = {
    {.id = Line::DuckerMuteLine1,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input 1 ducker mute"),
     .key = u"Ducker_Mute_Line1=",
     .form = Flag,
     .name = u"DSP › Line input 1 ducker mute (repeated, not read)",
     .defaultValue = u"0",
     .openReads = false,
     .repeatsKey = u"1Line_In_Ducker_Mute="},
    {.id = Line::DuckerMuteLine2,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Line input 2 ducker mute"),
     .key = u"Ducker_Mute_Line2=",
     .form = Flag,
     .name = u"DSP › Line input 2 ducker mute (repeated, not read)",
     .defaultValue = u"0",
     .openReads = false,
     .repeatsKey = u"2Line_In_Ducker_Mute="},
    {.id = Line::DuckerThreshold,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ducker threshold (dB)"),
     .key = u"Ducker_Threshold=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Duck Threshold (dB)"),
     .defaultValue = u"-20.00",
     .number = range(-80, 0)},
    {.id = Line::DuckerValue,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ducker value (dB)"),
     .key = u"Ducker_Value=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Duck Value (dB)"),
     .defaultValue = u"-80.00",
     .number = range(-80, 0)},
    {.id = Line::DuckerHold,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Ducker hold (ms)"),
     .key = u"Ducker_Hold=",
     .form = WholeNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Hold (ms)"),
     .defaultValue = u"0",
     .number = range(0, 2000)},
};

// %n counts the bus's inputs, 1 to 6, and %j its outputs, 1 to 4. Every send of this bus has the
// narrower range, which ends at 6.
constexpr LineTemplate kBus2Send[] = {
    {.id = Line::Bus2Send,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Mix bus 2 input %1 to output %2 (dB)"),
     .key = u"%nIn_%jOut_Mix_Bus2=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mix Bus 2 (dB)"),
     .defaultValue = u"0",
     .number = kSend},
};

// The low-pass filter is written before the high-pass filter.
constexpr LineTemplate kOutFilters[] = {
    {.id = Line::OutLowPassBypass,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 low-pass bypass"),
     .key = u"%nOut_Low_Pass_Bypass=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Bypass"),
     .defaultValue = u"1"},
    {.id = Line::OutLowPassFrequency,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 low-pass frequency"),
     .key = u"%nOut_Low_Pass_Freq=",
     .form = WholeNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Freq"),
     .defaultValue = u"1000",
     .number = kFrequency},
    {.id = Line::OutLowPassQFactor,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 low-pass Q factor"),
     .key = u"%nOut_Low_Pass_QFactor=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Q Factor"),
     .defaultValue = u"0.10",
     .number = kQFactor},
    {.id = Line::OutHighPassBypass,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 high-pass bypass"),
     .key = u"%nOut_High_Pass_Bypass=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Bypass"),
     .defaultValue = u"1"},
    {.id = Line::OutHighPassFrequency,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 high-pass frequency"),
     .key = u"%nOut_High_Pass_Freq=",
     .form = WholeNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Freq"),
     .defaultValue = u"1000",
     .number = kFrequency},
    {.id = Line::OutHighPassQFactor,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 high-pass Q factor"),
     .key = u"%nOut_High_Pass_QFactor=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Q Factor"),
     .defaultValue = u"0.10",
     .number = kQFactor},
};
// Has the same settings and ranges as a line input's band, but its own ids and keys: output 4,
// band 1 gives "4Out_1EQ_Freq=". A change meant for both equalisers has to be made in both tables.
constexpr LineTemplate kOutBand[] = {
    {.id = Line::OutEqBypass,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 EQ band %2 bypass"),
     .key = u"%nOut_%jEQ_Bypass=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Bypass"),
     .defaultValue = u"1"},
    {.id = Line::OutEqBoost,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 EQ band %2 boost (dB)"),
     .key = u"%nOut_%jEQ_Boost=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Boost (dB)"),
     .defaultValue = u"0",
     .number = kBoost},
    {.id = Line::OutEqFrequency,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 EQ band %2 frequency"),
     .key = u"%nOut_%jEQ_Freq=",
     .form = WholeNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Freq"),
     .defaultValue = u"1000",
     .number = kFrequency},
    {.id = Line::OutEqQFactor,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 EQ band %2 Q factor"),
     .key = u"%nOut_%jEQ_QFactor=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Q Factor"),
     .defaultValue = u"0.10",
     .number = kQFactor},
};
// Closes an output's block, after its filters and its three bands.
constexpr LineTemplate kOutLevel[] = {
    {.id = Line::OutGain,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 gain (dB)"),
     .key = u"%nOut_Gain=",
     .form = DecimalNumber,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Gain (dB)"),
     .defaultValue = u"0",
     .number = kGain},
    {.id = Line::OutMute,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Output %1 mute"),
     .key = u"%nOut_Mute=",
     .form = Flag,
     .place = u"DSP",
     .caption = QT_TRANSLATE_NOOP("SettingCaption", "Mute"),
     .defaultValue = u"0"},
};

// The last lines of the file. The show name has no default, so it starts empty, and leaving its
// field checks the Wi-Fi gateway. Neither row gives a caption: caption() takes the last part of
// the name, which here is the accessible name.
constexpr LineTemplate kMisc[] = {
    {.id = Line::CurrentShow,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Auto-load show name"),
     .key = u"Current_Show=",
     .form = Text,
     .place = u"Misc › Show",
     .leaveCheck = Line::WifiGateway},
    {.id = Line::UnloadPlayers,
     .accessibleName = QT_TRANSLATE_NOOP("SettingName", "Unload audio player when file ends"),
     .key = u"Unload_Players=",
     .form = Flag,
     .place = u"Misc › Playback",
     .defaultValue = u"0"},
};

// Makes a string of its own from a template's text.
QString plainText(std::u16string_view text) {
    // The length is passed because a view carries no promise of a closing null character. An empty
    // view gives an empty string.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// With n = 2 and j = 3, "%nLine_In_%jEQ_Freq=" becomes "2Line_In_3EQ_Freq=".
QString expand(QString text, int n, int j) {
    // The numbers put in hold no "%", so no replacement can create or spoil a placeholder for the
    // next one. A text without placeholders comes back unchanged, as for the single lines.
    text.replace(QStringLiteral("%n"), QString::number(n));
    text.replace(QStringLiteral("%c"), QString::number(n + 1));
    text.replace(QStringLiteral("%j"), QString::number(j));
    return text;
}

// The name of a template's lines, with its placeholders.
QString nameOf(const LineTemplate& m) {
    // A template with a place must leave name out, since name is not looked at then.
    if (m.place.empty())
        return plainText(m.name);
    // Uses the English sentence, not its translation, so the name is the same in every language.
    // "%1" turns into "%n", the index itself; the digital I/O rows, which have to show the index
    // plus one, therefore write their name out with "%c".
    QString name = plainText(m.place) + QStringLiteral(" › ") + QString::fromUtf8(m.accessibleName);
    return name.replace(QStringLiteral("%1"), QStringLiteral("%n"))
        .replace(QStringLiteral("%2"), QStringLiteral("%j"));
}

// The line of member m for indices n and j; lines holds the lines before it.
FormatLine lineOf(const LineTemplate& m, int n, int j, const std::vector<FormatLine>& lines) {
    // Whether the line is an address follows from addressMessage alone. Leaving an address field
    // checks that same line, so its leaveCheck becomes its own id and the template's leaveCheck
    // counts only for the other lines. The accessible name and the caption stay untranslated here;
    // they are translated each time they are asked for.
    FormatLine line{
        .id = m.id,
        .accessibleName = m.accessibleName,
        .familyIndex = n,
        .subFamilyIndex = j,
        .key = expand(plainText(m.key), n, j),
        .form = m.form,
        .rule = &formRule(m.form),
        .name = expand(nameOf(m), n, j),
        .caption = m.caption,
        .defaultValue = plainText(m.defaultValue),
        .openReads = m.openReads,
        .address = m.addressMessage != nullptr,
        .addressMessage = m.addressMessage,
        .saveOrder = m.saveOrder,
        .leaveCheck = m.addressMessage ? m.id : m.leaveCheck,
        .items = {},
        .number = m.number,
        .digitalFlag = m.digitalFlag,
        .enabledBy = m.enabledBy,
        .shownIn = m.shownIn,
    };
    // The templates give a number's range but not whether it is whole, which typedNumber reads
    // from line.number. That comes from the form, so this follows the copying of the template's
    // number.
    line.rule->fillFromForm(line);
    for (const std::u16string_view item : m.items)
        line.items.append(plainText(item));
    // Turns the key of the repeated line into its position, which needs no further search by text.
    if (!m.repeatsKey.empty()) {
        const QString key = plainText(m.repeatsKey);
        // Searches the lines built so far, not the finished list, so the repeated line has to be
        // added first.
        const auto source = std::find_if(lines.begin(), lines.end(),
                                         [&](const FormatLine& l) { return l.key == key; });
        // Holds because buildFormat adds the line inputs, with "1Line_In_Ducker_Mute=" and
        // "2Line_In_Ducker_Mute=", before the ducker's lines. Moving either call, or renaming a
        // key in one place only, breaks it.
        Q_ASSERT(source != lines.end());
        // A position in the whole list, the same numbering that settingsFileFormat's callers use.
        line.repeatsLine = int(source - lines.begin());
    }
    return line;
}

// Appends the lines of a family for every index from first to last, each
// index's groups in order.
void addFamily(std::vector<FormatLine>& lines, int first, int last,
               std::initializer_list<SubFamily> groups) {
    // Both ends count: 1 to 2 gives two indices, and equal ends give a single one.
    for (int n = first; n <= last; ++n) {
        for (const SubFamily& group : groups) {
            // A count of 0 still makes one pass. A group of 3 bands makes passes with j = 1, 2 and
            // 3.
            for (int j = 1; j <= std::max(group.count, 1); ++j) {
                // lineOf gets the list it is about to extend, to look up repeated lines. It has
                // returned a complete line of its own before push_back may move the list's
                // storage. A group without a sub-family is given index 0 rather than its pass
                // number.
                for (const LineTemplate& m : group.templates)
                    lines.push_back(lineOf(m, n, group.count > 0 ? j : 0, lines));
            }
        }
    }
}

// A family of single lines, whose keys carry no index.
void addSingles(std::vector<FormatLine>& lines, std::span<const LineTemplate> members) {
    // The family index 0 tells accessibleName that there is no number to fill in.
    addFamily(lines, 0, 0, {{0, members}});
}

// The order of these calls is the order of the lines in the file and the numbering used by
// Settings::value and the functions below. Inserting a group shifts the position of every line
// after it, so code should find a line with lineIndex and not by a fixed number.
std::vector<FormatLine> buildFormat() {
    std::vector<FormatLine> lines;
    addSingles(lines, kHeader);
    // Digital channels are the one family that counts from 0, hence the last index of
    // kDigitalChannels - 1.
    addFamily(lines, 0, kDigitalChannels - 1, {{0, kDigitalRow}});
    addSingles(lines, kNetwork);
    addSingles(lines, kSerial);
    // Players are added one at a time because their send range differs. Each gives its gain and
    // mute and then four sends: 6 lines, 48 for all eight.
    for (int n = 1; n <= 8; ++n) {
        const bool wide = n == 6 || n == 8;
        // The two send arrays need the same number of templates: the conditional must yield one
        // array type before it can become a span.
        addFamily(lines, n, n, {{0, kPlayer}, {4, wide ? kBus1WideSend : kBus1Send}});
    }
    // 17 lines for each input: the gain, three bands of four lines, and four lines of dynamics and
    // mutes.
    addFamily(lines, 1, 2, {{0, kLineInGain}, {3, kLineInBand}, {0, kLineInDynamics}});
    // Has to come after the line inputs, whose ducker mutes two of these lines repeat.
    addSingles(lines, kDucker);
    addFamily(lines, 1, 6, {{4, kBus2Send}});
    // 20 lines for each output: six for the filters, three bands of four, then gain and mute.
    addFamily(lines, 1, 4, {{0, kOutFilters}, {3, kOutBand}, {0, kOutLevel}});
    addSingles(lines, kMisc);
    return lines;
}

} // namespace

const std::vector<FormatLine>& settingsFileFormat() {
    // Built on the first call and not changed afterwards, so references and positions taken from
    // it stay valid while the program runs. C++ also guarantees that threads calling at the same
    // time build it only once.
    static const std::vector<FormatLine> lines = buildFormat();
    return lines;
}

// position is not checked here: it has to be from 0 to one less than the number of items, and the
// line has to be one with a list.
ListItem listItem(const FormatLine& line, int position) {
    return {line.rule->itemValue(line, position), line.items[position],
            line.rule->translatesItems()};
}

// Gives the translated sentence with its numbers filled in, such as "Line input 2 EQ band 3
// bypass".
QString accessibleName(int line) {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    // A number outside the list, such as the -1 of a failed lineIndex, gives an empty string.
    if (line < 0 || line >= int(lines.size()))
        return {};
    const FormatLine& format = lines[size_t(line)];
    // Translated on each call, so the result follows the translators installed at that moment.
    const QString sentence =
        QCoreApplication::translate(kAccessibleNameContext, format.accessibleName);
    // A family's number: a digital I/O channel counts from 1, the others
    // count from 1 already; single lines have none.
    const int number =
        format.form == ValueForm::GridFlag ? format.familyIndex + 1 : format.familyIndex;
    // Both numbers go in with one call, which fills %1 and %2 in a single pass. The templates of
    // every sub-family hold both placeholders.
    if (format.subFamilyIndex > 0)
        return sentence.arg(QString::number(number), QString::number(format.subFamilyIndex));
    // Digital channel 0 has become 1 by now and gets its number. A single line still has 0 and
    // skips this, since its sentence has no placeholder.
    if (number > 0)
        return sentence.arg(number);
    return sentence;
}

// Gives the text beside the control, translated.
QString caption(int line) {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    if (line < 0 || line >= int(lines.size()))
        return {};
    const FormatLine& format = lines[size_t(line)];
    // A caption of the template's own wins over the last part of the name.
    if (format.caption)
        return QCoreApplication::translate(kCaptionContext, format.caption);
    // "Network › Ethernet › IP Address" gives "IP Address". The separator must match the one in
    // the names exactly, spaces included. The part cut out is itself the key for the translation;
    // where none exists, translate returns it unchanged.
    return QCoreApplication::translate(
        kCaptionContext, format.name.section(QStringLiteral(" › "), -1).toUtf8().constData());
}

// Tells whether a line belongs in the window for the serial mode, with rs232 true for RS232.
bool shownInMode(int line, bool rs232) {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    // An unknown line counts as not shown, while a known line outside the serial group has the
    // default Both and is shown in either mode.
    if (line < 0 || line >= int(lines.size()))
        return false;
    switch (lines[size_t(line)].shownIn) {
    case SerialModes::Both:
        return true;
    case SerialModes::Rs232:
        return rs232;
    case SerialModes::Rs422:
        return !rs232;
    }
    // Reached only if shownIn holds none of the three named values; the line is then shown.
    return true;
}

// Finds a line's position from its id and indices. Pass 0 for an index the line does not have, and
// count digital channels from 0, as familyIndex does.
int lineIndex(Line id, int familyIndex, int subFamilyIndex) {
    // The lines of one name follow each other, by family and then by
    // sub-family index, except
    // where other lines come between (a family's groups): a short search
    // from the name's first line.
    static const auto firsts = [] {
        // An id that no line carries keeps -1.
        std::vector<int> first(size_t(Line::Count), -1);
        const std::vector<FormatLine>& lines = settingsFileFormat();
        // Runs backwards so that the last write for an id comes from its earliest line.
        for (int i = int(lines.size()) - 1; i >= 0; --i)
            first[size_t(lines[size_t(i)].id)] = i;
        return first;
    }();
    const std::vector<FormatLine>& lines = settingsFileFormat();
    // Keeps the lookup in firsts, which has Line::Count entries, within its bounds.
    if (id >= Line::Count)
        return -1;
    for (int i = firsts[size_t(id)]; i >= 0 && i < int(lines.size()); ++i) {
        const FormatLine& line = lines[size_t(i)];
        // The id is compared again because lines of other ids lie between those of one family.
        if (line.id == id && line.familyIndex == familyIndex &&
            line.subFamilyIndex == subFamilyIndex)
            return i;
    }
    // Also the answer for indices that do not exist, such as line input 3, after a search to the
    // end of the list.
    return -1;
}

} // namespace zol
