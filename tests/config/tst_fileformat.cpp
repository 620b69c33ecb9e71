#include "FileFormat.h"

#include <QFile>
#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;
using zol::ControlScope;
using zol::FormatLine;
using zol::ValueForm;

Q_DECLARE_METATYPE(ValueForm)
Q_DECLARE_METATYPE(ControlScope)

namespace {

// Where a line's value lives: the frame (if any), the control and, for the
// grid, the cell.
QString Place(const FormatLine& line) {
    QString place = line.frame + u'/' + line.control;
    if (line.scope == ControlScope::Grid)
        place += u"[%1,%2]"_s.arg(line.gridRow).arg(line.gridColumn);
    return place;
}

} // namespace

class TestFileFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysInWriterOrder();
    void describesLine_data();
    void describesLine();
    void everyControlHasOneLine();
    void formsFollowControlKinds();
    void readerSkipsRepeatsAndVersion();
};

void TestFileFormat::keysInWriterOrder() {
    QFile fixture(QStringLiteral(ZOL_FIXTURES_DIR "/settings-keys.txt"));
    QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(fixture.errorString()));
    const QStringList expected =
        QString::fromLatin1(fixture.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(expected.size(), 270);

    QStringList keys;
    for (const FormatLine& line : zol::SettingsFileFormat())
        keys.append(line.key);
    QCOMPARE(keys, expected);
}

void TestFileFormat::describesLine_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<ValueForm>("form");
    QTest::addColumn<ControlScope>("scope");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("extra"); // setText, fixedValue or companion

    using F = ValueForm;
    using S = ControlScope;
    const QString none;
    auto row = [](int number, const QString& key, F form, S scope, const QString& frame,
                  const QString& control, const QString& extra) {
        QTest::addRow("%d %s", number, qPrintable(key))
            << number << key << form << scope << frame << control << extra;
    };
    row(1, u"App="_s, F::Fixed, S::None, none, none, u"ZOL4_Configurator"_s);
    row(2, u"Ver="_s, F::Fixed, S::None, none, none, u"1.1"_s);
    row(3, u"0Dig_Enabled="_s, F::GridFlag, S::Grid, none, u"StringGridIOConfig"_s, u"t"_s);
    row(40, u"9Dig_IsOutput="_s, F::GridFlag, S::Grid, none, u"StringGridIOConfig"_s, u"Output"_s);
    row(49, u"11Dig_Inverted="_s, F::GridFlag, S::Grid, none, u"StringGridIOConfig"_s, u"t"_s);
    row(50, u"11Dig_DefaultOn="_s, F::GridFlag, S::Grid, none, u"StringGridIOConfig"_s, u"On"_s);
    row(51, u"Ethernet_NIC="_s, F::ListText, S::Window, none, u"ComboBoxNICEthernet"_s, none);
    row(54, u"Ethernet_DNS="_s, F::Text, S::Window, none, u"EditDNSEthernet"_s, none);
    row(55, u"Ethernet_Gateway="_s, F::Text, S::Window, none, u"EditGatewayEthernet"_s, none);
    row(64, u"QScope_IP="_s, F::Text, S::Window, none, u"EditQScopeIP"_s, none);
    row(65, u"QScope_Port="_s, F::WholeNumber, S::Window, none, u"SpinBoxQScopePort"_s, none);
    row(66, u"Serial_Is_RS232="_s, F::SerialMode, S::Window, none, u"RadioButtonRS232"_s,
        u"RadioButtonRS422"_s);
    row(67, u"1Serial_Enabled="_s, F::Flag, S::Window, none, u"CheckBoxSerialEnabled1"_s, none);
    row(72, u"1Serial_Duplex="_s, F::ListText, S::Window, none, u"ComboBoxDuplex1"_s, none);
    row(73, u"2Serial_Enabled="_s, F::Serial2Enabled, S::Window, none, u"CheckBoxSerialEnabled2"_s,
        u"RadioButtonRS232"_s);
    row(77, u"2Serial_Parity="_s, F::ListText, S::Window, none, u"ComboBoxParity2"_s, none);
    row(78, u"1Player_Gain="_s, F::DecimalNumber, S::Panel, none, u"SpinBoxGainPlayer1"_s, none);
    row(121, u"8Player_Mute="_s, F::Flag, S::Panel, none, u"CheckBoxMutePlayer8"_s, none);
    row(124, u"8In_3Out_Mix_Bus1="_s, F::DecimalNumber, S::Frame, u"FrameMix1In4OutBus1In8"_s,
        u"SpinBoxMixOut3"_s, none);
    row(143, u"2Line_In_Gain="_s, F::DecimalNumber, S::Panel, none, u"SpinBoxGainLineIn2"_s, none);
    row(152, u"2Line_In_3EQ_Bypass="_s, F::Flag, S::Frame, u"FrameParamEQ3BandLineIn2"_s,
        u"CheckBoxBypassEQ3"_s, none);
    row(153, u"2Line_In_3EQ_Boost="_s, F::DecimalNumber, S::Frame, u"FrameParamEQ3BandLineIn2"_s,
        u"SpinBoxBoostEQ3"_s, none);
    row(154, u"2Line_In_3EQ_Freq="_s, F::WholeNumber, S::Frame, u"FrameParamEQ3BandLineIn2"_s,
        u"SpinBoxFreqEQ3"_s, none);
    row(155, u"2Line_In_3EQ_QFactor="_s, F::DecimalNumber, S::Frame, u"FrameParamEQ3BandLineIn2"_s,
        u"SpinBoxQFactorEQ3"_s, none);
    row(156, u"2Line_In_Dyn_Threshold="_s, F::DecimalNumber, S::Panel, none,
        u"SpinBoxThresholdDynLineIn2"_s, none);
    row(157, u"2Line_In_Dyn_Comp="_s, F::ListPosition, S::Panel, none, u"ComboBoxDynCompLineIn2"_s,
        none);
    row(158, u"2Line_In_Mute="_s, F::Flag, S::Panel, none, u"CheckBoxMuteLineIn2"_s, none);
    row(159, u"2Line_In_Ducker_Mute="_s, F::Flag, S::Panel, none, u"CheckBoxMuteDuckerIn2"_s, none);
    row(160, u"Ducker_Mute_Line1="_s, F::Flag, S::Panel, none, u"CheckBoxMuteDuckerIn1"_s, none);
    row(161, u"Ducker_Mute_Line2="_s, F::Flag, S::Panel, none, u"CheckBoxMuteDuckerIn2"_s, none);
    row(162, u"Ducker_Threshold="_s, F::DecimalNumber, S::Panel, none, u"SpinBoxDuckThreshold"_s,
        none);
    row(163, u"Ducker_Value="_s, F::DecimalNumber, S::Panel, none, u"SpinBoxDuckValue"_s, none);
    row(164, u"Ducker_Hold="_s, F::WholeNumber, S::Panel, none, u"SpinBoxDuckHold"_s, none);
    row(166, u"1In_2Out_Mix_Bus2="_s, F::DecimalNumber, S::Frame, u"FrameMix1In4OutBus2In1"_s,
        u"SpinBoxMixOut2"_s, none);
    row(188, u"6In_4Out_Mix_Bus2="_s, F::DecimalNumber, S::Frame, u"FrameMix1In4OutBus2In6"_s,
        u"SpinBoxMixOut4"_s, none);
    row(249, u"4Out_Low_Pass_Bypass="_s, F::Flag, S::Frame, u"FrameLowPassHighPassOut4"_s,
        u"CheckBoxBypassLowPass"_s, none);
    row(250, u"4Out_Low_Pass_Freq="_s, F::WholeNumber, S::Frame, u"FrameLowPassHighPassOut4"_s,
        u"SpinBoxFreqLowPass"_s, none);
    row(251, u"4Out_Low_Pass_QFactor="_s, F::DecimalNumber, S::Frame, u"FrameLowPassHighPassOut4"_s,
        u"SpinBoxQFactorLowPass"_s, none);
    row(252, u"4Out_High_Pass_Bypass="_s, F::Flag, S::Frame, u"FrameLowPassHighPassOut4"_s,
        u"CheckBoxBypassHighPass"_s, none);
    row(253, u"4Out_High_Pass_Freq="_s, F::WholeNumber, S::Frame, u"FrameLowPassHighPassOut4"_s,
        u"SpinBoxFreqHighPass"_s, none);
    row(254, u"4Out_High_Pass_QFactor="_s, F::DecimalNumber, S::Frame,
        u"FrameLowPassHighPassOut4"_s, u"SpinBoxQFactorHighPass"_s, none);
    row(255, u"4Out_1EQ_Bypass="_s, F::Flag, S::Frame, u"FrameParamEQ3BandOut4"_s,
        u"CheckBoxBypassEQ1"_s, none);
    row(264, u"4Out_3EQ_Boost="_s, F::DecimalNumber, S::Frame, u"FrameParamEQ3BandOut4"_s,
        u"SpinBoxBoostEQ3"_s, none);
    row(265, u"4Out_3EQ_Freq="_s, F::WholeNumber, S::Frame, u"FrameParamEQ3BandOut4"_s,
        u"SpinBoxFreqEQ3"_s, none);
    row(266, u"4Out_3EQ_QFactor="_s, F::DecimalNumber, S::Frame, u"FrameParamEQ3BandOut4"_s,
        u"SpinBoxQFactorEQ3"_s, none);
    row(267, u"4Out_Gain="_s, F::DecimalNumber, S::Panel, none, u"SpinBoxGainOut4"_s, none);
    row(268, u"4Out_Mute="_s, F::Flag, S::Panel, none, u"CheckBoxMuteOut4"_s, none);
    row(269, u"Current_Show="_s, F::Text, S::Window, none, u"EditShowFileName"_s, none);
    row(270, u"Unload_Players="_s, F::Flag, S::Window, none, u"CheckBoxUnloadPlayers"_s, none);
}

void TestFileFormat::describesLine() {
    QFETCH(int, number);
    QFETCH(QString, key);
    QFETCH(ValueForm, form);
    QFETCH(ControlScope, scope);
    QFETCH(QString, frame);
    QFETCH(QString, control);
    QFETCH(QString, extra);

    const FormatLine& line = zol::SettingsFileFormat().at(number - 1);
    QCOMPARE(line.key, key);
    QCOMPARE(line.form, form);
    QCOMPARE(line.scope, scope);
    QCOMPARE(line.frame, frame);
    QCOMPARE(line.control, control);
    QCOMPARE(line.setText + line.fixedValue + line.companion, extra);
    if (form == ValueForm::GridFlag) {
        // Rows 0 to 11 hold lines 3 to 50, four lines per row.
        QCOMPARE(line.gridRow, (number - 3) / 4);
        QCOMPARE(line.gridColumn, (number - 3) % 4 + 1);
    } else {
        QCOMPARE(line.gridRow, -1);
        QCOMPARE(line.gridColumn, -1);
    }
}

void TestFileFormat::everyControlHasOneLine() {
    // Every control and every grid cell carries exactly one line, except the
    // two ducker mute boxes, which the ducker lines repeat.
    QMap<QString, QStringList> keysByPlace;
    for (const FormatLine& line : zol::SettingsFileFormat()) {
        if (line.scope != ControlScope::None)
            keysByPlace[Place(line)].append(line.key);
    }
    QCOMPARE(keysByPlace.size(), 268 - 2);
    for (auto it = keysByPlace.cbegin(); it != keysByPlace.cend(); ++it) {
        if (it.key() == u"/CheckBoxMuteDuckerIn1"_s)
            QCOMPARE(it.value(),
                     QStringList({u"1Line_In_Ducker_Mute="_s, u"Ducker_Mute_Line1="_s}));
        else if (it.key() == u"/CheckBoxMuteDuckerIn2"_s)
            QCOMPARE(it.value(),
                     QStringList({u"2Line_In_Ducker_Mute="_s, u"Ducker_Mute_Line2="_s}));
        else
            QVERIFY2(it.value().size() == 1, qPrintable(it.value().join(u", ")));
    }
}

void TestFileFormat::formsFollowControlKinds() {
    // The control's kind and role decide the value form: frequencies, the
    // hold time and the port are whole numbers, every other spin box holds
    // two decimals; lists give their text except the compressor ratio.
    for (const FormatLine& line : zol::SettingsFileFormat()) {
        const QString& c = line.control;
        ValueForm expected = ValueForm::Fixed;
        if (line.scope == ControlScope::Grid)
            expected = ValueForm::GridFlag;
        else if (c.startsWith(u"SpinBoxFreq") || c == u"SpinBoxDuckHold" ||
                 c == u"SpinBoxQScopePort")
            expected = ValueForm::WholeNumber;
        else if (c.startsWith(u"SpinBox"))
            expected = ValueForm::DecimalNumber;
        else if (c.startsWith(u"ComboBoxDynComp"))
            expected = ValueForm::ListPosition;
        else if (c.startsWith(u"ComboBox"))
            expected = ValueForm::ListText;
        else if (c.startsWith(u"Edit"))
            expected = ValueForm::Text;
        else if (c == u"RadioButtonRS232")
            expected = ValueForm::SerialMode;
        else if (c == u"CheckBoxSerialEnabled2")
            expected = ValueForm::Serial2Enabled;
        else if (c.startsWith(u"CheckBox"))
            expected = ValueForm::Flag;
        QVERIFY2(line.form == expected, qPrintable(line.key));
        QCOMPARE(line.frame.isEmpty(), line.scope != ControlScope::Frame);
    }
}

void TestFileFormat::readerSkipsRepeatsAndVersion() {
    QStringList unread;
    for (const FormatLine& line : zol::SettingsFileFormat()) {
        if (!line.read)
            unread.append(line.key);
    }
    QCOMPARE(unread, QStringList({u"Ver="_s, u"Ducker_Mute_Line1="_s, u"Ducker_Mute_Line2="_s}));
}

QTEST_GUILESS_MAIN(TestFileFormat)
#include "tst_fileformat.moc"
