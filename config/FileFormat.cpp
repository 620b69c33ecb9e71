#include "FileFormat.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

namespace zol {
namespace {

using enum ValueForm;
using Scope = ControlScope;

// One member of a family of lines. In key, frame and control "%n" stands for
// the family's index and "%j" for the index of a sub-family (an equaliser
// band, a mix-bus output).
struct Member {
    std::u16string_view key;
    ValueForm form;
    ControlScope scope;
    std::u16string_view frame = {};
    std::u16string_view control = {};
    int gridColumn = -1;
    std::u16string_view setText = {};
    std::u16string_view fixedValue = {};
    bool read = true;
    std::u16string_view companion = {};
};

// Members written together: once per family index when count is 0, else
// once for every sub-index from 1 to count.
struct Group {
    int count;
    std::span<const Member> members;
};

constexpr Member kHeader[] = {
    {.key = u"App=", .form = Fixed, .scope = Scope::None, .fixedValue = u"ZOL4_Configurator"},
    {.key = u"Ver=", .form = Fixed, .scope = Scope::None, .fixedValue = u"1.1", .read = false},
};

constexpr std::u16string_view kGrid = u"StringGridIOConfig";
constexpr Member kDigitalRow[] = {
    {u"%nDig_Enabled=", GridFlag, Scope::Grid, {}, kGrid, 1, u"t"},
    {u"%nDig_IsOutput=", GridFlag, Scope::Grid, {}, kGrid, 2, u"Output"},
    {u"%nDig_Inverted=", GridFlag, Scope::Grid, {}, kGrid, 3, u"t"},
    {u"%nDig_DefaultOn=", GridFlag, Scope::Grid, {}, kGrid, 4, u"On"},
};

constexpr Member kNetwork[] = {
    {u"Ethernet_NIC=", ListText, Scope::Window, {}, u"ComboBoxNICEthernet"},
    {u"Ethernet_IP=", Text, Scope::Window, {}, u"EditIPEthernet"},
    {u"Ethernet_Subnet=", Text, Scope::Window, {}, u"EditSubnetEthernet"},
    {u"Ethernet_DNS=", Text, Scope::Window, {}, u"EditDNSEthernet"},
    {u"Ethernet_Gateway=", Text, Scope::Window, {}, u"EditGatewayEthernet"},
    {u"FTP_Username=", Text, Scope::Window, {}, u"EditFTPUsername"},
    {u"FTP_Password=", Text, Scope::Window, {}, u"EditFTPPassword"},
    {u"Wifi_NIC=", ListText, Scope::Window, {}, u"ComboBoxNICWifi"},
    {u"Wifi_IP=", Text, Scope::Window, {}, u"EditIPWifi"},
    {u"Wifi_Subnet=", Text, Scope::Window, {}, u"EditSubnetWifi"},
    {u"Wifi_Gateway=", Text, Scope::Window, {}, u"EditGatewayWifi"},
    {u"Wifi_SSID=", Text, Scope::Window, {}, u"EditWifiSSID"},
    {u"Wifi_Password=", Text, Scope::Window, {}, u"EditWifiPassword"},
    {u"QScope_IP=", Text, Scope::Window, {}, u"EditQScopeIP"},
    {u"QScope_Port=", WholeNumber, Scope::Window, {}, u"SpinBoxQScopePort"},
};

constexpr Member kSerial[] = {
    {.key = u"Serial_Is_RS232=",
     .form = SerialMode,
     .scope = Scope::Window,
     .control = u"RadioButtonRS232",
     .companion = u"RadioButtonRS422"},
    {u"1Serial_Enabled=", Flag, Scope::Window, {}, u"CheckBoxSerialEnabled1"},
    {u"1Serial_Baud=", ListText, Scope::Window, {}, u"ComboBoxBaud1"},
    {u"1Serial_Data_Bits=", ListText, Scope::Window, {}, u"ComboBoxDataBits1"},
    {u"1Serial_Stop_Bits=", ListText, Scope::Window, {}, u"ComboBoxStopBits1"},
    {u"1Serial_Parity=", ListText, Scope::Window, {}, u"ComboBoxParity1"},
    {u"1Serial_Duplex=", ListText, Scope::Window, {}, u"ComboBoxDuplex1"},
    {.key = u"2Serial_Enabled=",
     .form = Serial2Enabled,
     .scope = Scope::Window,
     .control = u"CheckBoxSerialEnabled2",
     .companion = u"RadioButtonRS232"},
    {u"2Serial_Baud=", ListText, Scope::Window, {}, u"ComboBoxBaud2"},
    {u"2Serial_Data_Bits=", ListText, Scope::Window, {}, u"ComboBoxDataBits2"},
    {u"2Serial_Stop_Bits=", ListText, Scope::Window, {}, u"ComboBoxStopBits2"},
    {u"2Serial_Parity=", ListText, Scope::Window, {}, u"ComboBoxParity2"},
};

constexpr Member kPlayer[] = {
    {u"%nPlayer_Gain=", DecimalNumber, Scope::Panel, {}, u"SpinBoxGainPlayer%n"},
    {u"%nPlayer_Mute=", Flag, Scope::Panel, {}, u"CheckBoxMutePlayer%n"},
};
constexpr Member kBus1Send[] = {
    {u"%nIn_%jOut_Mix_Bus1=", DecimalNumber, Scope::Frame, u"FrameMix1In4OutBus1In%n",
     u"SpinBoxMixOut%j"},
};

// A line input: its gain, its equaliser's three bands, its dynamics and mutes.
constexpr Member kLineInGain[] = {
    {u"%nLine_In_Gain=", DecimalNumber, Scope::Panel, {}, u"SpinBoxGainLineIn%n"},
};
constexpr std::u16string_view kLineInEQ = u"FrameParamEQ3BandLineIn%n";
constexpr Member kLineInBand[] = {
    {u"%nLine_In_%jEQ_Bypass=", Flag, Scope::Frame, kLineInEQ, u"CheckBoxBypassEQ%j"},
    {u"%nLine_In_%jEQ_Boost=", DecimalNumber, Scope::Frame, kLineInEQ, u"SpinBoxBoostEQ%j"},
    {u"%nLine_In_%jEQ_Freq=", WholeNumber, Scope::Frame, kLineInEQ, u"SpinBoxFreqEQ%j"},
    {u"%nLine_In_%jEQ_QFactor=", DecimalNumber, Scope::Frame, kLineInEQ, u"SpinBoxQFactorEQ%j"},
};
constexpr Member kLineInDynamics[] = {
    {u"%nLine_In_Dyn_Threshold=", DecimalNumber, Scope::Panel, {}, u"SpinBoxThresholdDynLineIn%n"},
    {u"%nLine_In_Dyn_Comp=", ListPosition, Scope::Panel, {}, u"ComboBoxDynCompLineIn%n"},
    {u"%nLine_In_Mute=", Flag, Scope::Panel, {}, u"CheckBoxMuteLineIn%n"},
    {u"%nLine_In_Ducker_Mute=", Flag, Scope::Panel, {}, u"CheckBoxMuteDuckerIn%n"},
};

// The two mute lines repeat the line inputs' ducker mutes and are not read.
constexpr Member kDucker[] = {
    {.key = u"Ducker_Mute_Line1=",
     .form = Flag,
     .scope = Scope::Panel,
     .control = u"CheckBoxMuteDuckerIn1",
     .read = false},
    {.key = u"Ducker_Mute_Line2=",
     .form = Flag,
     .scope = Scope::Panel,
     .control = u"CheckBoxMuteDuckerIn2",
     .read = false},
    {u"Ducker_Threshold=", DecimalNumber, Scope::Panel, {}, u"SpinBoxDuckThreshold"},
    {u"Ducker_Value=", DecimalNumber, Scope::Panel, {}, u"SpinBoxDuckValue"},
    {u"Ducker_Hold=", WholeNumber, Scope::Panel, {}, u"SpinBoxDuckHold"},
};

constexpr Member kBus2Send[] = {
    {u"%nIn_%jOut_Mix_Bus2=", DecimalNumber, Scope::Frame, u"FrameMix1In4OutBus2In%n",
     u"SpinBoxMixOut%j"},
};

// The low-pass filter is written before the high-pass filter.
constexpr std::u16string_view kOutFilter = u"FrameLowPassHighPassOut%n";
constexpr Member kOutFilters[] = {
    {u"%nOut_Low_Pass_Bypass=", Flag, Scope::Frame, kOutFilter, u"CheckBoxBypassLowPass"},
    {u"%nOut_Low_Pass_Freq=", WholeNumber, Scope::Frame, kOutFilter, u"SpinBoxFreqLowPass"},
    {u"%nOut_Low_Pass_QFactor=", DecimalNumber, Scope::Frame, kOutFilter, u"SpinBoxQFactorLowPass"},
    {u"%nOut_High_Pass_Bypass=", Flag, Scope::Frame, kOutFilter, u"CheckBoxBypassHighPass"},
    {u"%nOut_High_Pass_Freq=", WholeNumber, Scope::Frame, kOutFilter, u"SpinBoxFreqHighPass"},
    {u"%nOut_High_Pass_QFactor=", DecimalNumber, Scope::Frame, kOutFilter,
     u"SpinBoxQFactorHighPass"},
};
constexpr std::u16string_view kOutEQ = u"FrameParamEQ3BandOut%n";
constexpr Member kOutBand[] = {
    {u"%nOut_%jEQ_Bypass=", Flag, Scope::Frame, kOutEQ, u"CheckBoxBypassEQ%j"},
    {u"%nOut_%jEQ_Boost=", DecimalNumber, Scope::Frame, kOutEQ, u"SpinBoxBoostEQ%j"},
    {u"%nOut_%jEQ_Freq=", WholeNumber, Scope::Frame, kOutEQ, u"SpinBoxFreqEQ%j"},
    {u"%nOut_%jEQ_QFactor=", DecimalNumber, Scope::Frame, kOutEQ, u"SpinBoxQFactorEQ%j"},
};
constexpr Member kOutLevel[] = {
    {u"%nOut_Gain=", DecimalNumber, Scope::Panel, {}, u"SpinBoxGainOut%n"},
    {u"%nOut_Mute=", Flag, Scope::Panel, {}, u"CheckBoxMuteOut%n"},
};

constexpr Member kMisc[] = {
    {u"Current_Show=", Text, Scope::Window, {}, u"EditShowFileName"},
    {u"Unload_Players=", Flag, Scope::Window, {}, u"CheckBoxUnloadPlayers"},
};

QString Plain(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString Expand(std::u16string_view pattern, int n, int j) {
    QString text = Plain(pattern);
    text.replace(QStringLiteral("%n"), QString::number(n));
    text.replace(QStringLiteral("%j"), QString::number(j));
    return text;
}

FormatLine LineOf(const Member& m, int n, int j) {
    const bool grid = m.form == GridFlag;
    return FormatLine{
        .key = Expand(m.key, n, j),
        .form = m.form,
        .scope = m.scope,
        .frame = Expand(m.frame, n, j),
        .control = Expand(m.control, n, j),
        .gridRow = grid ? n : -1,
        .gridColumn = grid ? m.gridColumn : -1,
        .setText = Plain(m.setText),
        .fixedValue = Plain(m.fixedValue),
        .read = m.read,
        .companion = Plain(m.companion),
    };
}

// Appends the lines of a family for every index from first to last, each
// index's groups in order.
void AddFamily(std::vector<FormatLine>& lines, int first, int last,
               std::initializer_list<Group> groups) {
    for (int n = first; n <= last; ++n) {
        for (const Group& group : groups) {
            for (int j = 1; j <= std::max(group.count, 1); ++j) {
                for (const Member& m : group.members)
                    lines.push_back(LineOf(m, n, j));
            }
        }
    }
}

// A family of single lines, whose keys carry no index.
void AddSingles(std::vector<FormatLine>& lines, std::span<const Member> members) {
    AddFamily(lines, 0, 0, {{0, members}});
}

std::vector<FormatLine> BuildFormat() {
    std::vector<FormatLine> lines;
    AddSingles(lines, kHeader);
    AddFamily(lines, 0, 11, {{0, kDigitalRow}});
    AddSingles(lines, kNetwork);
    AddSingles(lines, kSerial);
    AddFamily(lines, 1, 8, {{0, kPlayer}, {4, kBus1Send}});
    AddFamily(lines, 1, 2, {{0, kLineInGain}, {3, kLineInBand}, {0, kLineInDynamics}});
    AddSingles(lines, kDucker);
    AddFamily(lines, 1, 6, {{4, kBus2Send}});
    AddFamily(lines, 1, 4, {{0, kOutFilters}, {3, kOutBand}, {0, kOutLevel}});
    AddSingles(lines, kMisc);
    return lines;
}

} // namespace

const std::vector<FormatLine>& SettingsFileFormat() {
    static const std::vector<FormatLine> lines = BuildFormat();
    return lines;
}

} // namespace zol
