// The Open command on the real main window, answered by scripted dialogs and
// driven by clicks on "Open...": refused files that change nothing, how each
// value reaches its control, and a round trip of every value through Save
// and Open.
#include "../support/PlatformFiles.h"
#include "../support/TestProcess.h"
#include "CommandLine.h"
#include "LineNumbers.h"
#include "SettingsProbe.h"
#include "TextField.h"
#include "WindowFixture.h"

#include <QCommandLineParser>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Expects lines ending in a bare LF; one that already ends in CR LF would come out with two CRs.
// The text is taken by value because replace() changes it in place.
QByteArray withCrLf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// Needs a text that ends in LF. "a\nb\n" splits into "a", "b" and an empty piece; without removing
// that piece the reversed file would begin with an empty line. The result is "b\na\n".
QByteArray reversedLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last LF
    std::reverse(lines.begin(), lines.end());
    return lines.join('\n') + '\n';
}

// Takes the button's object name, not its label. The command asks its file dialog while the click
// is handled, so callers queue the dialog's answer before they click.
void click(ShownWindow& w, const QString& button) {
    QTest::mouseClick(w.find<QPushButton>(button), Qt::LeftButton);
}

} // namespace

class TestOpenCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void openCases_data();
    void openCases();
    void roundTrip_data();
    void roundTrip();
    void fileFromOutside_data();
    void fileFromOutside();
    void pathForms_data();
    void pathForms();
    void commandLine_data();
    void commandLine();
    void openAndCheckAgree_data();
    void openAndCheckAgree();

private:
    QLocale m_startLocale;
};

void TestOpenCommand::initTestCase() {
    zol::applyDarkStyle();
    // A QLocale made without arguments copies the default at that moment, so this has to run
    // before a test sets another one.
    m_startLocale = QLocale();
}

// Runs after each row of a table, including one that failed. Without it a row that sets the comma
// locale would change how numbers look in the rows and tests after it.
void TestOpenCommand::cleanup() {
    QLocale::setDefault(m_startLocale);
}

// Control states are written as "name=value". A slash leads into a frame, as in Frame/Control;
// "grid:5,2" is row 5, column 2 of the grid; "enabled:" and "visible:" ask for that property
// instead of the value. Messages begin with a letter for their kind, a colon, and then the text. A
// row lists only the controls it is about, while the column "unchanged" compares all of them.
void TestOpenCommand::openCases_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("before");   // control states set first
    QTest::addColumn<QByteArray>("file");      // "(missing)": no file at the path
    QTest::addColumn<QStringList>("messages"); // <path> the path; "E~text": an error holding text
    QTest::addColumn<bool>("unchanged");       // no control changes at all
    QTest::addColumn<QStringList>("expect");   // control states afterwards

    const QString en;
    const QByteArray def = probe::defaultFile();
    // A file whose values differ from the window's, so that any value
    // applied before a refusal would show.
    const QByteArray changed = probe::withLines(
        def, {u"0Dig_Enabled=0"_s, u"Ethernet_IP=10.0.0.9"_s, u"Wifi_NIC=1"_s, u"Ethernet_NIC=2"_s,
              u"QScope_Port=80"_s, u"Serial_Is_RS232=0"_s, u"1Serial_Enabled=1"_s,
              u"1Player_Gain=5.00"_s, u"1Line_In_1EQ_Bypass=0"_s, u"1Line_In_Dyn_Comp=2"_s,
              u"4Out_Mute=1"_s, u"Unload_Players=1"_s});
    // Builds the refusal for a ratio that is no whole number. A key that is absent is read as an
    // empty value, so its message carries '' with nothing between the quotes.
    const auto notInteger = [](const QString& value) {
        return u"I:Error opening file: '"_s + value +
               u"' is not a valid integer value for Integer type"_s;
    };
    const auto notPosition = [](const QString& value, const QString& key) {
        return u"I:Error opening file: '"_s + value + u"' is not a valid value for "_s + key +
               u" (allowed: 0, 1 or 2)"_s;
    };

    // Refused whole: nothing changes.
    QTest::newRow("missing file") << en << QStringList() << QByteArray("(missing)")
                                  << QStringList{u"E~"_s + platformfiles::missingFileText()} << true
                                  << QStringList();
    QTest::newRow("empty file") << en << QStringList() << QByteArray()
                                << QStringList{u"I:Could not read file: <path>"_s} << true
                                << QStringList();
    // One LF is a line, so this file can be read and fails later, for want of an App value. That
    // is why its message differs from the one for the empty file above.
    QTest::newRow("one empty line")
        << en << QStringList() << QByteArray("\n")
        << QStringList{u"I:Not valid configurator file: <path>"_s} << true << QStringList();
    // The App value has to match letter for letter. Apart from that line this file would be
    // accepted, so the refusal can only come from the changed case.
    QTest::newRow("App value in other case")
        << en << QStringList() << probe::withLines(changed, {u"App=ZOL4_configurator"_s})
        << QStringList{u"I:Not valid configurator file: <path>"_s} << true << QStringList();
    QTest::newRow("App value with a blank after it")
        << en << QStringList() << probe::withLines(changed, {u"App=ZOL4_Configurator "_s})
        << QStringList{u"I:Not valid configurator file: <path>"_s} << true << QStringList();
    QTest::newRow("no App line") << en << QStringList() << probe::withoutLine(changed, "App=")
                                 << QStringList{u"I:Not valid configurator file: <path>"_s} << true
                                 << QStringList();
    // The App line is enough to pass as a settings file, and then the ratio fails. Other absent
    // keys do not refuse a file, as later rows show; an absent ratio does.
    QTest::newRow("only the App line")
        << en << QStringList() << QByteArray("App=ZOL4_Configurator\n")
        << QStringList{notInteger(QString())} << true << QStringList();
    // The number 5 is a valid integer but no position in a list of three, so it gets the message
    // that names the key and the values allowed, not the one about integers.
    QTest::newRow("ratio out of range")
        << en << QStringList() << probe::withLines(changed, {u"1Line_In_Dyn_Comp=5"_s})
        << QStringList{notPosition(u"5"_s, u"1Line_In_Dyn_Comp="_s)} << true << QStringList();
    // Refused like any other number outside 0 to 2. In a Qt list -1 stands for no item chosen, so
    // passing it on would quietly empty the list.
    QTest::newRow("ratio negative")
        << en << QStringList() << probe::withLines(changed, {u"2Line_In_Dyn_Comp=-1"_s})
        << QStringList{notPosition(u"-1"_s, u"2Line_In_Dyn_Comp="_s)} << true << QStringList();
    // Here the first ratio is good and only the second fails. Since "changed" holds different
    // values for many controls, this row shows that both ratios are checked before any control is
    // touched.
    QTest::newRow("second ratio not a number")
        << en << QStringList() << probe::withLines(changed, {u"2Line_In_Dyn_Comp=x"_s})
        << QStringList{notInteger(u"x"_s)} << true << QStringList();
    QTest::newRow("second ratio missing")
        << en << QStringList() << probe::withoutLine(changed, "2Line_In_Dyn_Comp=")
        << QStringList{notInteger(QString())} << true << QStringList();
    // A ratio's blanks are not trimmed, unlike those of a decimal number: further down "1Out_Gain=
    // 1.5 " is taken as 1.50.
    QTest::newRow("ratio with a blank")
        << en << QStringList() << probe::withLines(changed, {u"1Line_In_Dyn_Comp= 1"_s})
        << QStringList{notInteger(u" 1"_s)} << true << QStringList();
    QTest::newRow("ratio as a decimal number")
        << en << QStringList() << probe::withLines(changed, {u"1Line_In_Dyn_Comp=1.0"_s})
        << QStringList{notInteger(u"1.0"_s)} << true << QStringList();

    // Accepted files: nothing shown.
    QTest::newRow("default file") << en << QStringList{u"SpinBoxGainPlayer2=3"_s} << def
                                  << QStringList() << false
                                  << QStringList{u"SpinBoxGainPlayer1=0"_s,
                                                 u"SpinBoxGainPlayer2=0.00"_s,
                                                 u"SpinBoxThresholdDynLineIn1=-40.00"_s,
                                                 u"grid:0,1=t"_s,
                                                 u"grid:0,2=Input"_s,
                                                 u"grid:0,4="_s,
                                                 u"ComboBoxNICEthernet=1"_s,
                                                 u"ComboBoxDynCompLineIn1=1:1 (Bypass)"_s,
                                                 u"RadioButtonRS232=1"_s};
    // The file the refused rows are built from, now accepted. Each of its altered lines shows up
    // in a control here, which is what gives "nothing changed" its meaning in the rows above.
    // Ticking serial port 1 also enables its lists.
    QTest::newRow("changed values")
        << en << QStringList() << changed << QStringList() << false
        << QStringList{u"grid:0,1=f"_s,
                       u"grid:0,2="_s,
                       u"EditIPEthernet=10.0.0.9"_s,
                       u"ComboBoxNICWifi=1"_s,
                       u"ComboBoxNICEthernet=2"_s,
                       u"SpinBoxQScopePort=80"_s,
                       u"RadioButtonRS422=1"_s,
                       u"RadioButtonRS232=0"_s,
                       u"CheckBoxSerialEnabled1=1"_s,
                       u"enabled:ComboBoxBaud1=1"_s,
                       u"enabled:ComboBoxDuplex1=1"_s,
                       u"SpinBoxGainPlayer1=5.00"_s,
                       u"FrameParamEQ3BandLineIn1/CheckBoxBypassEQ1=0"_s,
                       u"ComboBoxDynCompLineIn1=4:1"_s,
                       u"CheckBoxMuteOut4=1"_s,
                       u"CheckBoxUnloadPlayers=1"_s};
    // Items are found without regard to case, and the list then shows its own spelling: "oDD" in
    // the file becomes Odd.
    QTest::newRow("lists by text in other case")
        << en << QStringList()
        << probe::withLines(def, {u"1Serial_Parity=even"_s, u"1Serial_Duplex=FULL"_s,
                                  u"2Serial_Parity=oDD"_s, u"2Serial_Stop_Bits=2"_s})
        << QStringList() << false
        << QStringList{u"ComboBoxParity1=Even"_s, u"ComboBoxDuplex1=Full"_s,
                       u"ComboBoxParity2=Odd"_s, u"ComboBoxStopBits2=2"_s};
    // A value that matches no item leaves the list with none chosen instead of keeping the earlier
    // choice. The blank in "None " is enough to miss, and 3 is not among the interface numbers.
    // The other interface list keeps its 2, so one failed match does not touch its neighbour.
    QTest::newRow("lists with no match")
        << en << QStringList()
        << probe::withLines(def, {u"1Serial_Baud=115200"_s, u"1Serial_Data_Bits=7"_s,
                                  u"1Serial_Parity=None "_s, u"Ethernet_NIC=3"_s,
                                  u"2Serial_Duplex=Full"_s})
        << QStringList() << false
        << QStringList{u"ComboBoxBaud1=(none)"_s, u"ComboBoxDataBits1=(none)"_s,
                       u"ComboBoxParity1=(none)"_s, u"ComboBoxNICEthernet=(none)"_s,
                       u"ComboBoxNICWifi=2"_s};
    // An absent key counts as an empty value, which matches no item. Port 1 keeps 9600, so the
    // look-up does not fall back on the similar key of the other port.
    QTest::newRow("list keys missing")
        << en << QStringList() << probe::withoutLine(def, "2Serial_Baud=") << QStringList() << false
        << QStringList{u"ComboBoxBaud2=(none)"_s, u"ComboBoxBaud1=9600"_s};
    // Positions count from 0: the default file's 0 is 1:1 (Bypass), 1 is 2:1 and 2 is 4:1.
    QTest::newRow("ratio positions")
        << en << QStringList()
        << probe::withLines(def, {u"1Line_In_Dyn_Comp=1"_s, u"2Line_In_Dyn_Comp=2"_s})
        << QStringList() << false
        << QStringList{u"ComboBoxDynCompLineIn1=2:1"_s, u"ComboBoxDynCompLineIn2=4:1"_s};
    QTest::newRow("port out of range")
        << en << QStringList() << probe::withLines(def, {u"QScope_Port=70000"_s}) << QStringList()
        << false << QStringList{u"SpinBoxQScopePort=65535"_s};
    QTest::newRow("port 0") << en << QStringList() << probe::withLines(def, {u"QScope_Port=0"_s})
                            << QStringList() << false << QStringList{u"SpinBoxQScopePort=1"_s};
    // Text that is no number leaves the box as it was. The 100 is set beforehand so that a return
    // to 6522 or a jump to the minimum 1 would show.
    QTest::newRow("port not a number")
        << en << QStringList{u"SpinBoxQScopePort=100"_s}
        << probe::withLines(def, {u"QScope_Port=abc"_s}) << QStringList() << false
        << QStringList{u"SpinBoxQScopePort=100"_s};
    // Empty is treated differently from unreadable: it gives the minimum, here 1. The next row
    // shows the same for a key that is absent.
    QTest::newRow("port empty") << en << QStringList() << probe::withLines(def, {u"QScope_Port="_s})
                                << QStringList() << false << QStringList{u"SpinBoxQScopePort=1"_s};
    QTest::newRow("port missing") << en << QStringList() << probe::withoutLine(def, "QScope_Port=")
                                  << QStringList() << false
                                  << QStringList{u"SpinBoxQScopePort=1"_s};
    // Each line is a case of its own: 0.127 rounds to 0.13, 30 stops at 24, -120 stops at -100,
    // "abc" keeps the 2 set before, and empty gives the minimum. A box at 0 keeps its "0" when the
    // file says 0 but shows 0.00 when the file says 0.00. The sends differ in range: 10 stays 10
    // for input 6 on output 1 of bus 1, yet becomes 6 for input 1 there and for input 6 on output
    // 4 of bus 2.
    QTest::newRow("gains and sends")
        << en << QStringList{u"SpinBoxGainPlayer5=2"_s}
        << probe::withLines(def, {u"1Player_Gain=0.127"_s, u"2Player_Gain=30"_s,
                                  u"3Player_Gain=0.00"_s, u"4Player_Gain=-120"_s,
                                  u"5Player_Gain=abc"_s, u"6Player_Gain="_s, u"7Player_Gain=0"_s,
                                  u"1In_1Out_Mix_Bus1=10"_s, u"6In_1Out_Mix_Bus1=10"_s,
                                  u"6In_4Out_Mix_Bus2=10"_s, u"1Out_Gain= 1.5 "_s})
        << QStringList() << false
        << QStringList{u"SpinBoxGainPlayer1=0.13"_s,
                       u"SpinBoxGainPlayer2=24.00"_s,
                       u"SpinBoxGainPlayer3=0.00"_s,
                       u"SpinBoxGainPlayer4=-100.00"_s,
                       u"SpinBoxGainPlayer5=2.00"_s,
                       u"SpinBoxGainPlayer6=-100.00"_s,
                       u"SpinBoxGainPlayer7=0"_s,
                       u"SpinBoxGainPlayer8=0"_s,
                       u"FrameMix1In4OutBus1In1/SpinBoxMixOut1=6.00"_s,
                       u"FrameMix1In4OutBus1In6/SpinBoxMixOut1=10.00"_s,
                       u"FrameMix1In4OutBus2In6/SpinBoxMixOut4=6.00"_s,
                       u"SpinBoxGainOut1=1.50"_s};
    // Empty values give each box's own minimum: 0.10, -20.00 and 0. Whole-number boxes round a
    // half to the even neighbour, so 1234.5 becomes 1234 and 12.5 becomes 12, while 1234.6 becomes
    // 1235. A threshold of 0 stops at -1 and one of -95 at -89. A flag is set only by "1", so
    // "true" leaves the high-pass bypass unticked.
    QTest::newRow("equaliser, filters, dynamics, ducker")
        << en << QStringList()
        << probe::withLines(def, {u"1Line_In_1EQ_QFactor="_s, u"1Line_In_2EQ_Boost="_s,
                                  u"1Line_In_3EQ_Freq="_s, u"2Out_Low_Pass_Freq=1234.6"_s,
                                  u"3Out_High_Pass_Freq=1234.5"_s, u"1Line_In_Dyn_Threshold=0"_s,
                                  u"2Line_In_Dyn_Threshold=-95"_s, u"Ducker_Hold=12.5"_s,
                                  u"Ducker_Value=1"_s, u"1Out_2EQ_Bypass=0"_s,
                                  u"4Out_High_Pass_Bypass=true"_s})
        << QStringList() << false
        << QStringList{u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ1=0.10"_s,
                       u"FrameParamEQ3BandLineIn1/SpinBoxBoostEQ2=-20.00"_s,
                       u"FrameParamEQ3BandLineIn1/SpinBoxFreqEQ3=0"_s,
                       u"FrameLowPassHighPassOut2/SpinBoxFreqLowPass=1235"_s,
                       u"FrameLowPassHighPassOut3/SpinBoxFreqHighPass=1234"_s,
                       u"SpinBoxThresholdDynLineIn1=-1.00"_s,
                       u"SpinBoxThresholdDynLineIn2=-89.00"_s,
                       u"SpinBoxDuckHold=12"_s,
                       u"SpinBoxDuckValue=0.00"_s,
                       u"FrameParamEQ3BandOut1/CheckBoxBypassEQ2=0"_s,
                       u"FrameParamEQ3BandOut1/CheckBoxBypassEQ1=1"_s,
                       u"FrameLowPassHighPassOut4/CheckBoxBypassHighPass=0"_s};
    // A single comma is read as the decimal sign, so "1,000" is 1 and not a thousand. "1.234,5"
    // holds both signs and is not taken as a number, which leaves that box at its 0. A value with
    // a point in the same file still reads as 1.25.
    const QStringList commaFile{u"1Player_Gain=-20,00"_s,   u"1Line_In_1EQ_QFactor=0,5"_s,
                                u"Ducker_Threshold=-5,5"_s, u"2Player_Gain=1.25"_s,
                                u"3Player_Gain=1.234,5"_s,  u"1Out_1EQ_Freq=1,000"_s};
    QTest::newRow("decimal comma file")
        << en << QStringList() << probe::withLines(def, commaFile) << QStringList() << false
        << QStringList{u"SpinBoxGainPlayer1=-20.00"_s,
                       u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ1=0.50"_s,
                       u"SpinBoxDuckThreshold=-5.50"_s,
                       u"SpinBoxGainPlayer2=1.25"_s,
                       u"SpinBoxGainPlayer3=0"_s,
                       u"FrameParamEQ3BandOut1/SpinBoxFreqEQ1=1"_s};
    // The same lines as in the row before must give the same numbers. Only the text in the boxes
    // follows the user's locale, hence the commas in the expected states.
    QTest::newRow("decimal comma file, decimal comma locale")
        << u"de"_s << QStringList() << probe::withLines(def, commaFile) << QStringList() << false
        << QStringList{u"SpinBoxGainPlayer1=-20,00"_s,
                       u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ1=0,50"_s,
                       u"SpinBoxDuckThreshold=-5,50"_s,
                       u"SpinBoxGainPlayer2=1,25"_s,
                       u"SpinBoxGainPlayer3=0"_s,
                       u"FrameParamEQ3BandOut1/SpinBoxFreqEQ1=1"_s};
    QTest::newRow("decimal point file, decimal comma locale")
        << u"de"_s << QStringList()
        << probe::withLines(def, {u"1Line_In_1EQ_QFactor=0.10"_s, u"1Player_Gain=-1.5"_s})
        << QStringList() << false
        << QStringList{u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ1=0,10"_s,
                       u"SpinBoxGainPlayer1=-1,50"_s, u"SpinBoxDuckThreshold=-20,00"_s};
    QTest::newRow("addresses and texts through the field rule")
        << en << QStringList()
        << probe::withLines(def, {u"Ethernet_IP=10.0.0.1x"_s, u"Ethernet_Subnet=300.1.1.1"_s,
                                  u"Wifi_IP=a1b2.3c"_s, u"QScope_IP="_s,
                                  u"Wifi_SSID=ABCDEFGHIJKLMNOPQRST"_s, u"FTP_Password=a=b c"_s,
                                  u"Current_Show=Caf\u00e9 \u20ac"_s})
        << QStringList() << false
        << QStringList{u"EditIPEthernet=10.0.0.1"_s,
                       u"EditSubnetEthernet=300.1.1.1"_s,
                       u"EditIPWifi=12.3"_s,
                       u"EditQScopeIP="_s,
                       u"EditWifiSSID=ABCDEFGHIJKLMNO"_s,
                       u"EditFTPPassword=a=b c"_s,
                       u"EditShowFileName=Caf\u00e9 \u20ac"_s};
    // RS422 mode hides the second port's group and shows the duplex list. The tick the file gives
    // port 2 is still applied, and its baud list is enabled although it cannot be seen.
    QTest::newRow("RS422 file with port 2 ticked")
        << en << QStringList()
        << probe::withLines(def, {u"Serial_Is_RS232=0"_s, u"2Serial_Enabled=1"_s}) << QStringList()
        << false << QStringList{u"RadioButtonRS422=1"_s,        u"RadioButtonRS232=0"_s,
                                u"visible:GroupBoxSerial2=0"_s, u"visible:ComboBoxDuplex1=1"_s,
                                u"visible:LabelDuplex=1"_s,     u"CheckBoxSerialEnabled2=1"_s,
                                u"enabled:ComboBoxBaud2=1"_s,   u"enabled:ComboBoxBaud1=0"_s};
    // Starts from the opposite mode with port 1 ticked, so the default file has to switch
    // everything back: the second group appears, the duplex list goes, and port 1 is disabled
    // again.
    QTest::newRow("RS232 file in RS422 mode")
        << en << QStringList{u"RadioButtonRS422=1"_s, u"CheckBoxSerialEnabled1=1"_s} << def
        << QStringList() << false
        << QStringList{u"RadioButtonRS232=1"_s,        u"RadioButtonRS422=0"_s,
                       u"visible:GroupBoxSerial2=1"_s, u"visible:ComboBoxDuplex1=0"_s,
                       u"visible:LabelDuplex=0"_s,     u"CheckBoxSerialEnabled1=0"_s,
                       u"enabled:ComboBoxBaud1=0"_s,   u"enabled:ComboBoxDuplex1=0"_s};
    // Only "1" selects RS232. Any other text, "true" included, selects RS422.
    QTest::newRow("mode other than 1")
        << en << QStringList() << probe::withLines(def, {u"Serial_Is_RS232=true"_s})
        << QStringList() << false
        << QStringList{u"RadioButtonRS422=1"_s, u"visible:GroupBoxSerial2=0"_s};
    // The number in a key is the grid's row, counted from 0. Enabled needs exactly "1", so rows 11
    // ("true") and 10 ("01") come out off. Row 3 is off and its cells are emptied although the
    // file gives them values. Without a default an output shows Off and an input an empty cell,
    // which also clears the "On" put into row 4 beforehand.
    QTest::newRow("digital I/O rows")
        << en << QStringList{u"grid:4,4=On"_s}
        << probe::withLines(def,
                            {u"5Dig_IsOutput=1"_s, u"5Dig_Inverted=1"_s, u"5Dig_DefaultOn=1"_s,
                             u"6Dig_IsOutput=1"_s, u"7Dig_IsOutput=0"_s, u"7Dig_DefaultOn=1"_s,
                             u"3Dig_Enabled=0"_s, u"3Dig_IsOutput=1"_s, u"3Dig_Inverted=1"_s,
                             u"3Dig_DefaultOn=1"_s, u"11Dig_Enabled=true"_s, u"10Dig_Enabled=01"_s})
        << QStringList() << false
        << QStringList{
               u"grid:5,1=t"_s,     u"grid:5,2=Output"_s, u"grid:5,3=t"_s,  u"grid:5,4=On"_s,
               u"grid:4,2=Input"_s, u"grid:4,3=f"_s,      u"grid:4,4="_s,   u"grid:6,2=Output"_s,
               u"grid:6,4=Off"_s,   u"grid:7,2=Input"_s,  u"grid:7,4=On"_s, u"grid:3,1=f"_s,
               u"grid:3,2="_s,      u"grid:3,3="_s,       u"grid:3,4="_s,   u"grid:11,1=f"_s,
               u"grid:11,2="_s,     u"grid:10,1=f"_s,     u"grid:1,1=t"_s,  u"grid:0,1=t"_s};
    // The two Ducker_Mute_Line keys say 1, yet box 1 stays unticked; box 2 is ticked by
    // 2Line_In_Ducker_Mute alone.
    QTest::newRow("ducker mute repeats are not read")
        << en << QStringList()
        << probe::withLines(def, {u"Ducker_Mute_Line1=1"_s, u"Ducker_Mute_Line2=1"_s,
                                  u"2Line_In_Ducker_Mute=1"_s})
        << QStringList() << false
        << QStringList{u"CheckBoxMuteDuckerIn1=0"_s, u"CheckBoxMuteDuckerIn2=1"_s};
    // The parity list is the telling check: with a CR left at the end of the value, "None" would
    // match no item and the list would come out with none chosen.
    QTest::newRow("CR LF line ends")
        << en << QStringList()
        << withCrLf(probe::withLines(
               def, {u"Ethernet_IP=10.1.2.3"_s, u"Current_Show=show"_s, u"Unload_Players=1"_s}))
        << QStringList() << false
        << QStringList{u"EditIPEthernet=10.1.2.3"_s, u"EditShowFileName=show"_s,
                       u"CheckBoxUnloadPlayers=1"_s, u"ComboBoxParity1=None"_s};
    // The mark stands directly before App=, so unless it is skipped the first key would not be
    // recognised and the file refused. The altered Ver line shows that another version number is
    // no ground for refusal.
    QTest::newRow("byte-order mark")
        << en << QStringList()
        << "\xEF\xBB\xBF" + probe::withLines(def, {u"Unload_Players=1"_s, u"Ver=9.9"_s})
        << QStringList() << false << QStringList{u"CheckBoxUnloadPlayers=1"_s};
    // Keys are found by name, not by place. Reversed, 10Dig_Enabled= comes before 0Dig_Enabled=,
    // which is also the end of the longer key; row 0 off and row 10 on shows the two are not
    // confused.
    QTest::newRow("lines in another order")
        << en << QStringList() << reversedLines(changed) << QStringList() << false
        << QStringList{u"grid:0,1=f"_s, u"grid:10,1=t"_s, u"ComboBoxNICWifi=1"_s,
                       u"SpinBoxGainPlayer1=5.00"_s, u"CheckBoxUnloadPlayers=1"_s};
    // These keys resemble 1Player_Gain= but differ in number or have something before it. The
    // whole key has to match, so player 1 stays at 0.
    QTest::newRow("unknown keys") << en << QStringList()
                                  << def +
                                         "Foo=1\n99Player_Gain=5\nPlayer_Gain=3\nx1Player_Gain=4\n"
                                  << QStringList() << false
                                  << QStringList{u"SpinBoxGainPlayer1=0"_s};
}

void TestOpenCommand::openCases() {
    QFETCH(QString, locale);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    QFETCH(bool, unchanged);
    QFETCH(QStringList, expect);

    // Set before the window is built, so its boxes are created and filled under the row's locale.
    QLocale::setDefault(probe::localeNamed(locale));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    if (file != "(missing)")
        QVERIFY(probe::writeBytes(path, file));

    ShownWindow w;
    QVERIFY(w.active());
    for (const QString& entry : std::as_const(before))
        QVERIFY2(probe::set(w.form, entry), qPrintable(entry));
    // Puts a page in front that is not the one the window opens on. The check of the current page
    // further down then shows that Open does not switch pages.
    w.showPage(u"TabItemMisc"_s);
    // Taken after the states set beforehand and right before Open, so any difference found later
    // was made by Open.
    const auto controlsBefore = probe::snapshot(w.form);

    w.dialogs.answerNextFileDialog(path);
    click(w, u"ButtonOpenConfig"_s);

    // Notes about values that reading had to change are left out here, so rows such as port 70000
    // can expect no message. openAndCheckAgree compares those notes word for word.
    const QStringList shown = probe::messagesBesideReadNotes(w.dialogs);
    // Has to precede the loop, which indexes both lists with the same i and would run past the end
    // of a shorter one.
    QCOMPARE(shown.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (messages.at(i).startsWith(u"E~")) {
            // The system's wording sits inside a longer sentence, so only the error kind, the
            // closing full stop and the text within are required.
            QVERIFY2(shown.at(i).startsWith(u"E:") && shown.at(i).endsWith(u'.') &&
                         shown.at(i).contains(messages.at(i).mid(2)),
                     qPrintable(shown.at(i)));
        } else {
            // A file is named in the system's own form.
            const QString expected =
                QString(messages.at(i)).replace(u"<path>"_s, QDir::toNativeSeparators(path));
            QCOMPARE(shown.at(i), expected);
        }
    }
    QCOMPARE(w.currentPage()->objectName(), u"TabItemMisc"_s);
    if (unchanged)
        QCOMPARE(probe::differences(controlsBefore, probe::snapshot(w.form)).join(u"; "_s),
                 QString());
    for (const QString& entry : std::as_const(expect)) {
        // Split at the first equals sign, because a value may hold one itself:
        // "EditFTPPassword=a=b c" must give the value "a=b c".
        const qsizetype eq = entry.indexOf(u'=');
        // The control's name is added to both sides. It does not affect the result, but a failure
        // then says which entry of the list it was.
        QCOMPARE(probe::read(w.form, entry.left(eq)) + u" for "_s + entry.left(eq),
                 entry.mid(eq + 1) + u" for "_s + entry.left(eq));
    }
}

namespace {

// Puts a seeded random value into every control of the file: within its
// range and beyond it, each list's items, rows of every kind. Answers the
// control states Open must bring back: the same, except that port 2's box
// comes back unticked in RS422/RS485 mode and an input row's default cell
// comes back empty unless it is "On".
class Scrambler {
public:
    // The same seed gives the same sequence of values, so a failing row can be run again with
    // exactly the same settings.
    explicit Scrambler(quint32 seed) : m_random(seed) {}

    // Walks the lines of the file format and uses each line's index to reach its control, so a
    // setting added to the format in one of these forms is covered without a change here. All
    // draws come from one generator in this order; an extra draw anywhere changes every value
    // after it for a given seed.
    void scramble(MainWindow& form) {
        const auto& lines = zol::settingsFileFormat();
        for (int i = 0; i < int(lines.size()); ++i) {
            const zol::FormatLine& line = lines[i];
            switch (line.form) {
            case zol::ValueForm::Fixed:
                break;
            case zol::ValueForm::GridFlag:
                // A grid row has several flag lines in the format. It is filled as a whole at its
                // Enabled line and the others are passed over; otherwise later lines would
                // overwrite cells that have to agree with one another.
                if (line.digitalFlag == zol::DigitalFlag::Enabled)
                    scrambleRow(form, line.familyIndex);
                break;
            case zol::ValueForm::Flag:
            case zol::ValueForm::Serial2Enabled:
                probe::setState(probe::controlOf(form, i), coin());
                break;
            case zol::ValueForm::SerialMode:
                // The draw picks which of the two mode buttons gets the "1". Choosing one releases
                // the other, so exactly one mode is set whichever way it falls.
                probe::setState(m_random.bounded(2) ? probe::controlOf(form, i)
                                                    : probe::otherModeButtonOf(form, i),
                                u"1"_s);
                break;
            case zol::ValueForm::Text:
                scrambleText(qobject_cast<TextField*>(probe::controlOf(form, i)));
                break;
            case zol::ValueForm::ListText:
            case zol::ValueForm::ListPosition:
                scrambleList(form, qobject_cast<QComboBox*>(probe::controlOf(form, i)));
                break;
            case zol::ValueForm::WholeNumber:
            case zol::ValueForm::DecimalNumber:
                scrambleNumber(qobject_cast<ValueSpinBox*>(probe::controlOf(form, i)));
                break;
            }
        }
    }

private:
    QString coin() { return m_random.bounded(2) ? u"1"_s : u"0"_s; }

    void scrambleRow(MainWindow& form, int row) {
        IOGrid* grid = probe::grid(form);
        // One row in four is switched off. It then gets "f" and three empty cells, the same state
        // Open gives a disabled row, so it can come back unchanged.
        if (m_random.bounded(4) == 0) {
            probe::setCellText(grid, row, 1, u"f"_s);
            for (int c = 2; c <= 4; ++c)
                probe::setCellText(grid, row, c, QString());
            return;
        }
        const bool output = m_random.bounded(2);
        probe::setCellText(grid, row, 1, u"t"_s);
        probe::setCellText(grid, row, 2, output ? u"Output"_s : u"Input"_s);
        probe::setCellText(grid, row, 3, m_random.bounded(2) ? u"t"_s : u"f"_s);
        const QString defaults[] = {u"On"_s, u"Off"_s, QString()};
        // The limit excludes itself: an output draws index 0 or 1, On or Off, and an input may
        // also draw index 2, the empty cell.
        probe::setCellText(grid, row, 4, defaults[m_random.bounded(output ? 2 : 3)]);
    }

    void scrambleText(TextField* field) {
        if (field->addressField()) {
            // Acceptable addresses, so that Save writes the file.
            QStringList parts;
            // The upper bound is excluded, so each part lies in 0 to 255, and the first in 1 to
            // 255 because its lower bound is 1.
            for (int i = 0; i < 4; ++i)
                parts.append(QString::number(m_random.bounded(i == 0 ? 1 : 0, 256)));
            field->setText(parts.join(u'.'));
            return;
        }
        // The blank and the equals sign are in the set on purpose: they test that a line is split
        // only at its first equals sign and that a text's blanks survive.
        static const QString chars =
            u"abcXYZ019 =.-_#\u00e9\u00fc\u20ac\u00df"_s; // all in Windows-1252
        QString text;
        // Gives 0 to 20 characters, so empty texts and texts longer than the field both occur.
        const int length = m_random.bounded(21);
        for (int i = 0; i < length; ++i)
            text += chars.at(m_random.bounded(int(chars.size())));
        field->setText(text); // the field keeps 15 characters
    }

    void scrambleList(MainWindow& form, QComboBox* list) {
        // The two interface numbers must differ for Save to write.
        if (list->objectName() == u"ComboBoxNICWifi") {
            const auto* ethernet = form.findChild<QComboBox*>(u"ComboBoxNICEthernet"_s);
            // Takes the other of two items: index 0 gives 1, and 1 gives 0. This needs exactly two
            // items and an Ethernet list that already has its final choice, so that list has to be
            // handled before this one.
            list->setCurrentIndex(1 - ethernet->currentIndex());
            return;
        }
        list->setCurrentIndex(m_random.bounded(list->count()));
    }

    void scrambleNumber(ValueSpinBox* box) {
        const double min = box->minimum();
        const double max = box->maximum();
        double number = 0;
        // Of five equally likely draws, one leaves the box alone, one goes above the range, one
        // below it, and the remaining two, which share the default branch, fall inside it.
        switch (m_random.bounded(5)) {
        case 0:
            return; // left as it starts
        case 1:
            // A random amount from 0 up to but not including 1000 is added, so the box has to
            // bring nearly every such number back to its bound. The snapshot is taken afterwards
            // and holds the bound, not this number.
            number = max + m_random.bounded(1000.0);
            break;
        case 2:
            number = min - m_random.bounded(1000.0);
            break;
        default:
            number = min + m_random.bounded(1.0) * (max - min);
            break;
        }
        // Typed in the user's locale, with three decimals to round.
        box->setText(QLocale().toString(number, 'f', 3));
    }

    QRandomGenerator m_random;
};

} // namespace

// The seeds are fixed, so each run tests the same eight sets of values. The last two run with a
// decimal comma, where the numbers are typed and shown with commas and still have to survive the
// file.
void TestOpenCommand::roundTrip_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::addRow("seed %u", seed) << QString() << seed;
    for (quint32 seed : {7u, 8u})
        QTest::addRow("seed %u, decimal comma", seed) << u"de"_s << seed;
}

// Every value survives Save and Open in a fresh window, and saving it again
// gives the same file.
void TestOpenCommand::roundTrip() {
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    QLocale::setDefault(probe::localeNamed(locale));
    QTemporaryDir dir;
    const QString first = dir.filePath(u"first.cfg"_s);
    const QString second = dir.filePath(u"second.cfg"_s);

    QMap<QString, QString> held;
    QSet<int> inputRows;
    bool rs422 = false;
    {
        // The first window lives only inside this block. The second is then built with the first
        // one gone, and what it shows can only come from the file.
        ShownWindow w;
        QVERIFY(w.active());
        Scrambler(seed).scramble(w.form);
        // Read back from the controls instead of noting what was put in, since the boxes and
        // fields round, clamp and shorten what they are given.
        held = probe::snapshot(w.form);
        // Guards against an empty test: if the scrambling changed nothing, a window at its
        // defaults would pass the whole round trip.
        QVERIFY(held != probe::snapshot(ShownWindow().form));
        for (int row = 0; row < 12; ++row) {
            const IOGrid* grid = probe::grid(w.form);
            // Collects the input rows whose default cell is "Off" or empty. The file keeps only
            // whether a default is on, so Open gives both back as an empty cell.
            if (grid->cellText(row, 2) == u"Input" && grid->cellText(row, 4) != u"On")
                inputRows.insert(row);
        }
        rs422 = probe::read(w.form, u"RadioButtonRS422"_s) == u"1";
        w.dialogs.answerNextFileDialog(first);
        click(w, u"ButtonSaveConfig"_s);
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    }
    QVERIFY(QFile::exists(first));

    // What Open gives back.
    QMap<QString, QString> expected = held;
    QByteArray expectedSecond = probe::readBytes(first);
    // Both expectations are adjusted for these rows: the cell comes back empty, and the second
    // Save writes that as 0 whatever the first file held.
    for (int row : std::as_const(inputRows)) {
        const QString key = QString::number(row) + u"Dig_DefaultOn="_s;
        expected[key] = QString();
        expectedSecond = probe::withLines(expectedSecond, {key + u"0"_s});
    }
    // A file that holds 1 for port 2 in this mode would have its box ticked, so the box coming
    // back unticked means Save already wrote 0. That is why the expected second file needs no
    // change here, only the box and the enabled state of its baud list.
    if (rs422) {
        expected[u"2Serial_Enabled="_s] = u"0"_s;
        expected[u"enabled:ComboBoxBaud2"_s] = u"0"_s;
    }

    ShownWindow fresh;
    QVERIFY(fresh.active());
    fresh.dialogs.answerNextFileDialog(first);
    click(fresh, u"ButtonOpenConfig"_s);
    QCOMPARE(probe::messagesOf(fresh.dialogs), QStringList());
    // All differences are joined into one string and compared with an empty one, so a failure
    // lists each control that differs and not just the first.
    QCOMPARE(probe::differences(expected, probe::snapshot(fresh.form)).join(u"; "_s), QString());
    // Each number is shown in its field once its page is in front: a box
    // behind another page lays out its new text only then.
    QTabWidget* tabs = fresh.form.tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Compares the text in the line edit inside each box with what the box reports, so a
        // number that was stored but not drawn is noticed.
        for (const ValueSpinBox* box : tabs->widget(i)->findChildren<ValueSpinBox*>())
            QCOMPARE(box->findChild<QLineEdit*>()->text(), box->text());
    }

    fresh.dialogs.answerNextFileDialog(second);
    click(fresh, u"ButtonSaveConfig"_s);
    QCOMPARE(probe::messagesOf(fresh.dialogs), QStringList());
    // Compared byte for byte, so the order, number format, line ends and encoding of the second
    // file have to match too.
    QCOMPARE(probe::readBytes(second), expectedSecond);
}

// A file that reaches the window from outside, named on the command line or
// dropped on it, is opened as Open opens a chosen file: its values, or one
// message and no control changed. Every message names the file by its
// absolute path in the system's own form, a relative name included. A drop
// of anything but one settings file is not taken.
void TestOpenCommand::fileFromOutside_data() {
    QTest::addColumn<QString>("how");  // "command line" or "drop"
    QTest::addColumn<QString>("name"); // the file's name, relative to <dir>
    QTest::addColumn<QString>("what"); // "file" (of bytes), "missing" or "folder"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("relative"); // named relative to the current folder
    QTest::addColumn<QString>("gain");  // 3Player_Gain= afterwards
    QTest::addColumn<QStringList>("messages"); // "<dir>" is the folder, "/" its separator
    const QByteArray changed = probe::withLines(probe::defaultFile(), {u"3Player_Gain=-6.5"_s});
    const QByteArray notSettings = "App=Other\n";
    // The star at the end is a mark for the test: the message has to begin with the text before
    // it, and whatever the system adds after its own wording is not compared.
    const QString missing = u"E:Could not read <dir>/missing.cfg: "_s +
                            platformfiles::missingFileText() + u'*';
    // These four rows are the same for both ways in, so a file has to get the same answer whether
    // it is named or dropped.
    for (const char* how : {"command line", "drop"}) {
        QTest::addRow("%s, a settings file", how)
            << how << "show.cfg" << "file" << changed << false << "-6.50" << QStringList();
        QTest::addRow("%s, not a settings file", how)
            << how << "other.cfg" << "file" << notSettings << false << "0"
            << QStringList{u"I:Not valid configurator file: <dir>/other.cfg"_s};
        QTest::addRow("%s, a missing file", how)
            << how << "missing.cfg" << "missing" << QByteArray() << false << "0"
            << QStringList{missing};
        // The folder's name ends in .cfg so that the drop is taken by its name. It then has to
        // fail on being read, with a sentence of its own and not the system's.
        QTest::addRow("%s, a folder", how)
            << how << "folder.cfg" << "folder" << QByteArray() << false << "0"
            << QStringList{u"E:Could not read <dir>/folder.cfg: it is a folder, not a file."_s};
    }
    // The messages of the relative rows are the same as for absolute names, so they pass only if
    // the name was completed to a full path.
    QTest::newRow("command line, a relative name")
        << "command line" << "other.cfg" << "file" << notSettings << true << "0"
        << QStringList{u"I:Not valid configurator file: <dir>/other.cfg"_s};
    QTest::newRow("command line, a relative name of a missing file")
        << "command line" << "missing.cfg" << "missing" << QByteArray() << true << "0"
        << QStringList{missing};
    // The bytes are those of a valid settings file. Only the name can be the reason for not taking
    // it, and the gain staying at 0 shows that nothing was read.
    QTest::newRow("drop, another kind of file")
        << "drop" << "notes.txt" << "file" << changed << false << "0" << QStringList();
}

void TestOpenCommand::fileFromOutside() {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, relative);
    QFETCH(QString, gain);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (what == u"file")
        QVERIFY(probe::writeBytes(path, bytes));
    else if (what == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(name));
    ShownWindow w;
    QVERIFY(w.active());

    if (how == u"command line") {
        // The name is resolved where the program was started, at once.
        const QString startedIn = QDir::currentPath();
        // The current folder is changed for the length of the next call alone and put back before
        // the event loop runs. A relative name completed later, when the file is opened, would
        // point into the wrong folder, so the row holds the window to completing it inside the
        // call.
        QVERIFY(QDir::setCurrent(dir.path()));
        w.form.openWhenShown(relative ? name : path);
        QVERIFY(QDir::setCurrent(startedIn));
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.form, &enter);
        // The window has to decide when the drag enters, going by the name. A drag that was not
        // accepted gets no drop event below, just as Qt would deliver none.
        QCOMPARE(enter.isAccepted(), name.endsWith(u".cfg"));
        if (enter.isAccepted()) {
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &drop);
        }
    }
    // Needed for the rows that expect "0", the value the box starts with: the comparison below
    // would succeed at once, before the file was even tried, and the messages would be counted too
    // early.
    QTest::qWait(50); // the file is opened once the event loop runs
    QTRY_COMPARE(probe::read(w.form, u"SpinBoxGainPlayer3"_s), gain);
    const QStringList shown = probe::messagesBesideReadNotes(w.dialogs);
    QCOMPARE(shown.size(), messages.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The folder is filled in first and the separators converted afterwards, so the slash
        // written in the table changes along with those of the path.
        const QString expected =
            QDir::toNativeSeparators(QString(messages.at(i)).replace(u"<dir>"_s, dir.path()));
        const bool matches = expected.endsWith(u'*') ? shown.at(i).startsWith(expected.chopped(1))
                                                     : shown.at(i) == expected;
        QVERIFY2(matches, qPrintable(shown.at(i) + u" is not "_s + expected));
    }
}

// A path reaches Open from its dialog or, when a file is opened with the
// program, from the system at start; Windows hands the latter over in its
// own form (drive letter, backslashes).
void TestOpenCommand::pathForms_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("fromDialog");
    QTest::newRow("dialog, as Qt writes it") << u"qt"_s << true;
    QTest::newRow("at start, as Qt writes it") << u"qt"_s << false;
#ifdef Q_OS_WIN
    QTest::newRow("dialog, backslashes") << u"native"_s << true;
    QTest::newRow("at start, backslashes") << u"native"_s << false;
    QTest::newRow("at start, lower-case drive letter") << u"lower drive"_s << false;
#endif
}

void TestOpenCommand::pathForms() {
    QFETCH(QString, form);
    QFETCH(bool, fromDialog);
    QTemporaryDir dir;
    // The blank in the name is deliberate: a path that is split at blanks on its way would not
    // find the file.
    const QString file = dir.filePath(u"show settings.cfg"_s);
    QVERIFY(probe::writeBytes(file,
                              probe::withLines(probe::defaultFile(), {u"Ethernet_IP=10.0.0.9"_s})));
    QString path = file;
    if (form != u"qt")
        path = QDir::toNativeSeparators(file);
    // Only the drive letter is altered, so the path must begin with one. The check of the colon
    // stops the row with the path in its message if the temporary folder has another form.
    if (form == u"lower drive") {
        QVERIFY2(path.at(1) == u':', qPrintable(path));
        path[0] = path.at(0).toLower();
    }

    ShownWindow w;
    QVERIFY(w.active());
    if (fromDialog) {
        w.dialogs.answerNextFileDialog(path);
        click(w, u"ButtonOpenConfig"_s);
    } else {
        w.form.openWhenShown(path);
    }
    QTRY_COMPARE(probe::read(w.form, u"EditIPEthernet"_s), u"10.0.0.9"_s);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
}

// The editor's command line: one file to open, or a usage error said at once
// (exit status 2, nothing opened); --help and --version as Qt programs give
// them, winning over the rest of the line. Read as the program reads it, and
// for the lines that end the program, run by the program itself.
void TestOpenCommand::commandLine_data() {
    // Each row gives the arguments without the program's name. A status of -1 means the line
    // starts the editor normally, and then only the reading of the line is compared.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");       // the file opened at start
    QTest::addColumn<QString>("usageError"); // empty: none
    QTest::addColumn<int>("status");         // the program's exit status; -1: it runs
    QTest::addColumn<QString>("said");       // the start of its help or version

    const QString nothing = u" Nothing was opened."_s;
    QTest::newRow("a file") << QStringList{u"show.cfg"_s} << u"show.cfg"_s << QString() << -1
                            << QString();
    QTest::newRow("no file") << QStringList{} << QString() << QString() << -1 << QString();
    // An argument that is there but empty is an error, unlike the row above without arguments,
    // which starts the editor with no file.
    QTest::newRow("empty argument")
        << QStringList{QString()} << QString() << u"The file name given is empty."_s + nothing << 2
        << QString();
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << QString()
                                    << u"Unknown option 'bogus'."_s + nothing << 2 << QString();
    QTest::newRow("two files") << QStringList{u"first.cfg"_s, u"second.cfg"_s} << QString()
                               << u"Only one settings file can be opened at a time, but 2 were "
                                  "given."_s +
                                      nothing
                               << 2 << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << QString() << QString() << 0
                               << u"ZOLConfigurator "_s;
    // Two files alone are a usage error with status 2. With --help among them the error has to
    // disappear and the status be 0, wherever on the line the option stands.
    QTest::newRow("--help beside two files")
        << QStringList{u"first.cfg"_s, u"--help"_s, u"second.cfg"_s} << QString() << QString() << 0
        << u"Usage: "_s;
}

void TestOpenCommand::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, usageError);
    QFETCH(int, status);
    QFETCH(QString, said);

    QCommandLineParser parser;
    // The program's name goes in front because QCommandLineParser takes the first entry of the
    // list as the name and does not treat it as an argument.
    const zol::EditorCommandLine read =
        zol::readEditorCommandLine(parser, QStringList{u"ZOLConfigurator"_s} + arguments);
    QCOMPARE(read.usageError, usageError);
    QCOMPARE(read.file, file);

    // Such a line leaves the editor running, so a process started with it would not end by itself
    // and the wait below would fail.
    if (status < 0)
        return;
#ifdef Q_OS_WIN
    QSKIP("the editor's Windows build carries only Windows' own platform plugin, which the "
          "tests' Wine runs without a display");
#endif
    TestProcess editor;
    editor->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // The offscreen platform lets the editor start where there is no display. Qt takes this option
    // and its value off the line itself, so the editor's own reading sees only the row's
    // arguments.
    QVERIFY2(editor.start(QStringLiteral(ZOL_EDITOR_PATH),
                          QStringList{u"-platform"_s, u"offscreen"_s} + arguments),
             qPrintable(editor->errorString()));
    QVERIFY2(editor.finish(), "the editor did not end by itself");
    QCOMPARE(editor->exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor->exitCode(), status);
    // Help and the version on standard output, errors on standard error
    // (where Qt may say something of its own before).
    const QString out = QString::fromLocal8Bit(editor->readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(editor->readAllStandardError()).trimmed();
    if (status == 0) {
        // Only the beginning is compared, as the version number or the list of options follows.
        QVERIFY2(out.startsWith(said), qPrintable(out));
    } else {
        QCOMPARE(out, QString());
        // Two forms are accepted: the error alone, or as the last line after something Qt printed.
        // The line break before the program's name keeps other text from standing on the same
        // line.
        QVERIFY2(err.endsWith(u'\n' + u"ZOLConfigurator: "_s + usageError) ||
                     err == u"ZOLConfigurator: "_s + usageError,
                 qPrintable(err));
    }
}

// Each row gives one file and what both programs must say of it. The exit status sums it up: 0 for
// a file taken as it is, 3 for one Open takes with changed settings or skipped lines, 1 when Open
// or Save refuses it, and 2 when it cannot be read at all.
void TestOpenCommand::openAndCheckAgree_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");  // Open's; empty: none; <path> stands for the file
    QTest::addColumn<QString>("detail");   // a line of its details
    QTest::addColumn<QString>("save");     // Save's message after Open took it; empty: none
    QTest::addColumn<QStringList>("check"); // what zolcfg check says of the file
    QTest::addColumn<int>("status");        // and its exit status

    const QByteArray def = probe::defaultFile();
    const QString check =
        u" The file is open; check these settings before you save it. The details list each "
        "change."_s;
    const auto says = [](const QString& text) { return u"<path>: "_s + text; };
    const QString comp = u"1Line_In_Dyn_Comp="_s;

    // The lines before 1Line_In_3EQ_Boost=, and the compressor lines without
    // which Open refuses the file: each setting it lacks is a change.
    QByteArray truncated = def.left(def.indexOf("1Line_In_3EQ_Boost="));
    // The two ratio lines are put back because Open refuses a file without them. They now follow
    // directly after the cut, which does no harm since keys are found by name.
    truncated += "1Line_In_Dyn_Comp=0\n2Line_In_Dyn_Comp=0\n";
    // Each line of the format is one setting, so the lines the file lacks are the settings that
    // change. If the format had 300 lines and the shortened file 120, the sentence would have to
    // say 180. Counting LFs works because each line kept here ends in one.
    const qsizetype lacking = qsizetype(zol::settingsFileFormat().size()) - truncated.count('\n');
    const QString truncatedSentence = u"Reading <path> changed %1 of its settings."_s.arg(lacking);
    QTest::newRow("a truncated file")
        << truncated << u"N:"_s + truncatedSentence + check
        << u"2Line_In_Gain= is missing: read as empty, the minimum -100.00"_s << QString()
        << QStringList{says(truncatedSentence)} << 3;
    const QString oneChanged = u"Reading <path> changed 1 of its settings."_s;
    QTest::newRow("a value out of range")
        << probe::withLines(def, {u"QScope_Port=70000"_s}) << u"N:"_s + oneChanged + check
        << u"Line %1: QScope_Port=: 70000 is out of range (1 to 65535): read as 65535"_s.arg(
               lineNumberOf(u"QScope_Port="))
        << QString() << QStringList{says(oneChanged)} << 3;
    // Open takes it, and Save then refuses the list with no item chosen.
    const QString baudNotSet =
        u"Serial 1 Baud Rate not set. To choose one, tick \"Enabled\" under \"Serial 1\"."_s;
    // The one row where Open and Save both have something to say: zolcfg gives Open's sentence
    // first and Save's refusal after it, and the refusal decides the status, 1 instead of 3.
    QTest::newRow("an item not known")
        << probe::withLines(def, {u"1Serial_Baud=115200"_s}) << u"N:"_s + oneChanged + check
        << u"Line %1: 1Serial_Baud=: \"115200\" is no item of the list: no item is chosen"_s.arg(
               lineNumberOf(u"1Serial_Baud="))
        << baudNotSet << QStringList{says(oneChanged), says(baudNotSet)} << 1;
    const QString oneSkipped = u"Reading <path> skipped 1 of its lines."_s;
    // The repeated key is added at the end of a complete file, so the first stands earlier and its
    // value holds. The line is reported as skipped, not as a changed setting.
    QTest::newRow("a repeated line")
        << def + "Unload_Players=1\n" << u"N:"_s + oneSkipped + check
        << u"Line %1: Unload_Players= appears again: the first, on line %2, counts"_s
               .arg(lineNumberAfterLast())
               .arg(lineNumberOf(u"Unload_Players="))
        << QString() << QStringList{says(oneSkipped)} << 3;
    QTest::newRow("an unknown line")
        << def + "Colour=blue\n" << u"N:"_s + oneSkipped + check
        << u"Line %1: Colour= is an unknown key: ignored"_s.arg(lineNumberAfterLast())
        << QString() << QStringList{says(oneSkipped)} << 3;
    // The same values in another form are no change.
    QTest::newRow("numbers and items in another form")
        << probe::withLines(def, {u"1Player_Gain=0.0"_s, u"QScope_Port=+6522"_s,
                                  u"1Serial_Parity=none"_s})
        << QString() << QString() << QString() << QStringList{says(u"ok"_s)} << 0;
    QTest::newRow("the factory file") << def << QString() << QString() << QString()
                                      << QStringList{says(u"ok"_s)} << 0;
    const QString badAddress = u"Ethernet IP not valid"_s;
    // Open takes this address without a word, since it holds only characters the field accepts.
    // Save checks the numbers, and so the file still ends with status 1.
    QTest::newRow("an address Save refuses")
        << probe::withLines(def, {u"Ethernet_IP=300.1.1.1"_s}) << QString() << QString()
        << badAddress << QStringList{says(badAddress)} << 1;

    // Refused: the details say where and why.
    const QString missingComp = u"I:Error opening file: '' is not a valid integer value for "
                                "Integer type"_s;
    const int compLine = lineNumberOf(comp);
    // Gives the first lines of the file, LFs included. In "a\nb\nc\n" with a count of 2, end goes
    // from 0 to 2 and then to 4, which leaves "a\nb\n". The count must not exceed the file's
    // lines: indexOf() would then answer -1 and the search start over from 0.
    const auto firstLines = [&def](int count) {
        qsizetype end = 0;
        for (int i = 0; i < count; ++i)
            end = def.indexOf('\n', end) + 1;
        return def.left(end);
    };
    // The file ends five lines before the first ratio, and the details have to name both places.
    // The message loses its first two characters for zolcfg because those are the mark of its
    // kind, which only the scripted dialogs add.
    QTest::newRow("a file cut short")
        << firstLines(compLine - 5) << missingComp
        << u"%1 is missing: the file ends at line %2, and a settings file holds it on line %3"_s
               .arg(comp)
               .arg(compLine - 5)
               .arg(compLine)
        << QString() << QStringList{says(missingComp.mid(2))} << 1;
    // Cut in the middle of a line, which the file ends with.
    QTest::newRow("a file cut inside a line")
        << def.left(def.indexOf("1Line_In_3EQ_Boost=") + 7) << missingComp
        << u"%1 is missing: the file ends at line %2, and a settings file holds it on line %3"_s
               .arg(comp)
               .arg(lineNumberOf(u"1Line_In_3EQ_Boost="))
               .arg(compLine)
        << QString() << QStringList{says(missingComp.mid(2))} << 1;
    // The same refusal as for the two cut files, but the end of this file is in place. The details
    // therefore say only where the line belongs and nothing of where the file ends.
    QTest::newRow("a key missing from a whole file")
        << probe::withoutLine(def, comp.toLatin1()) << missingComp
        << u"%1 is missing: a settings file holds it on line %2"_s.arg(comp).arg(compLine)
        << QString() << QStringList{says(missingComp.mid(2))} << 1;
    const QString notPosition =
        u"I:Error opening file: '7' is not a valid value for 1Line_In_Dyn_Comp= (allowed: 0, 1 "
        "or 2)"_s;
    QTest::newRow("a ratio past the list")
        << probe::withLines(def, {comp + u'7'}) << notPosition
        << u"Line %1: %2 holds \"7\": a position is 0, 1 or 2"_s.arg(compLine).arg(comp)
        << QString() << QStringList{says(notPosition.mid(2))} << 1;
    const QString notSettings = u"I:Not valid configurator file: <path>"_s;
    QTest::newRow("App in another case")
        << probe::withLines(def, {u"App=ZOL4_configurator"_s}) << notSettings
        << u"Line 1: App= holds \"ZOL4_configurator\": a settings file of this program holds "
           "\"ZOL4_Configurator\""_s
        << QString() << QStringList{says(notSettings.mid(2))} << 1;
    // An empty file is one that cannot be read: zolcfg says so on standard
    // error.
    const QString empty = u"I:Could not read file: <path>"_s;
    // The only row with status 2. For it the test compares zolcfg's plain output but does not run
    // it again with --notes.
    QTest::newRow("an empty file") << QByteArray() << empty << u"The file holds no line"_s
                                   << QString() << QStringList{says(empty.mid(2))} << 2;
}

// Open and zolcfg check say the same of a file. Open takes a file whose
// values reading had to change, and then says so: how many settings it
// changed, with the notes in the details; a file read unchanged, one this
// editor saved included, opens without a word. A refused file's details
// name the file, and the line and key that refused it. check says Open's
// sentence, or its refusal, then Save's message; and --notes gives each
// line of the details.
void TestOpenCommand::openAndCheckAgree() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QFETCH(QString, save);
    QFETCH(QStringList, check);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"found.cfg"_s);
    const QString shown = QDir::toNativeSeparators(path);
    QVERIFY(probe::writeBytes(path, file));
    // Takes the text by value, since replace() changes it in place and the row's own strings are
    // used again later.
    const auto placed = [&shown](QString text) { return text.replace(u"<path>"_s, shown); };

    ShownWindow w;
    QVERIFY(w.active());
    w.dialogs.answerNextFileDialog(path);
    w.form.openSettings();
    if (message.isEmpty()) {
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    } else {
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList{placed(message)});
        // Just one message was shown, as the comparison above made sure, so the first one holds
        // the details to search.
        const QStringList details = w.dialogs.messages().constFirst().details.split(u'\n');
        QVERIFY2(details.contains(detail), qPrintable(details.mid(0, 5).join(u" | "_s)));
        // A note about changed values may list many lines, so finding the row's line among them is
        // enough. A refusal has exactly two: the file's name and the one reason.
        if (!w.dialogs.messages().constFirst().tellsReadChanges())
            QCOMPARE(details, (QStringList{u"File: "_s + shown, detail}));
    }

    // zolcfg check, and its notes.
    const auto zolcfg = [](const QStringList& args) {
        TestProcess process;
        // Puts standard error into the same stream, because zolcfg reports an unreadable file
        // there and the test compares all that was said at once.
        process->setProcessChannelMode(QProcess::MergedChannels);
        // A zolcfg that does not start or does not end gives -1 and an empty text, which no row
        // expects, so it shows up as a failed comparison.
        if (!process.start(QStringLiteral(ZOLCFG_PATH), args) || !process.finish())
            return std::pair(-1, QString());
        return std::pair(process->exitCode(), QString::fromUtf8(process->readAll()));
    };
    const auto [checked, said] = zolcfg({u"check"_s, path});
    QCOMPARE(said, placed(check.join(u'\n')) + u'\n');
    QCOMPARE(checked, status);
    if (!detail.isEmpty() && status != 2) {
        const auto [noted, notes] = zolcfg({u"check"_s, u"--notes"_s, path});
        QCOMPARE(noted, status);
        static const QRegularExpression numbered(u"^Line (\\d+): "_s);
        const QString note = QString(detail).replace(numbered, shown + u":\\1: "_s);
        // When the replacement found no line number the text is still equal to the detail, and
        // then only the file's name goes in front of it.
        QVERIFY2(notes.split(u'\n').contains(note == detail ? shown + u": "_s + note : note),
                 qPrintable(notes.left(500)));
    }
    // A refusal starts with "I:", while a file taken with changes gives "N:" and one taken as it
    // is gives nothing. Only the last two leave settings of this file in the window to save.
    if (message.startsWith(u"I:"))
        return; // refused: nothing to save

    // Saved and opened again: no word.
    w.dialogs.clear();
    const QString saved = dir.filePath(u"saved.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    w.form.saveSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), save.isEmpty() ? QStringList() : QStringList{u"I:"_s + save});
    if (!save.isEmpty())
        return; // a file Save refuses (a list with no item) is not saved
    // The window has by now brought every value into an acceptable form, so the file it wrote must
    // open without a note, even where the first file needed one. This holds Save and Open to the
    // same rules.
    w.dialogs.answerNextFileDialog(saved);
    w.form.openSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
}

// Supplies main() with a QApplication, which the windows opened in this process need. The editor
// and zolcfg are run as processes of their own, from the paths the build passes in as macros.
QTEST_MAIN(TestOpenCommand)
#include "tst_opencommand.moc"
