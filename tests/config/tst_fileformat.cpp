#include "FileFormat.h"
#include "Settings.h"

#include <QFile>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
using zol::FormatLine;
using zol::ValueForm;

// Makes the type known to Qt's metatype system, through which a test table stores its columns and
// QFETCH gets them back.
Q_DECLARE_METATYPE(ValueForm)

class TestFileFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysInWriterOrder();
    void describesLine_data();
    void describesLine();
    void readerSkipsRepeatsAndVersion();
    void tableIsConsistent();
    void linesByName_data();
    void linesByName();
};

void TestFileFormat::keysInWriterOrder() {
    // The keys in the order of the committed line table of the file-format
    // page ("| 65 | `QScope_Port=` | ..."), which a person reviews when the
    // table changes.
    QFile doc(QStringLiteral(ZOL_FILE_FORMAT_DOC));
    QVERIFY2(doc.open(QIODevice::ReadOnly), qPrintable(doc.errorString()));
    QStringList expected;
    for (const QByteArray& row : doc.readAll().split('\n')) {
        const QList<QByteArray> cells = row.split('|');
        if (cells.size() < 3 || cells[1].trimmed() != QByteArray::number(expected.size() + 1))
            continue;
        expected.append(QString::fromUtf8(cells[2].trimmed()).remove(u'`'));
    }
    // The committed page is the record of the device's lines: a line added,
    // dropped or moved in the table fails here until the page is made again
    // (`bash scripts/file-format-doc.sh`) and its difference reviewed. This
    // is the one test that pins each line's place; the others take the
    // lines from the table and name a line by its key or by its kind and
    // indices.
    QVERIFY(!expected.isEmpty());

    QStringList keys;
    for (const FormatLine& line : zol::settingsFileFormat())
        keys.append(line.key);
    QCOMPARE(keys, expected);
}

void TestFileFormat::describesLine_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<ValueForm>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("factoryValue");

    using F = ValueForm;
    // The key doubles as the row's name, so a failure in the log names the line at once.
    auto row = [](const QString& key, F form, const QString& name, const QString& factoryValue) {
        QTest::newRow(qPrintable(key)) << key << form << name << factoryValue;
    };
    row(u"App="_s, F::Fixed, u"Identifies a settings file of this program"_s,
        u"ZOL4_Configurator"_s);
    row(u"Ver="_s, F::Fixed, u"Version of the format (not read)"_s, u"1.1"_s);
    // The key counts channels from 0 and the name from 1: 0Dig_ is channel 1 and 11Dig_ is channel
    // 12.
    row(u"0Dig_Enabled="_s, F::GridFlag, u"Digital IO › channel 1 › Enabled"_s, u"1"_s);
    row(u"9Dig_IsOutput="_s, F::GridFlag, u"Digital IO › channel 10 › Input/Output"_s, u"0"_s);
    row(u"11Dig_Inverted="_s, F::GridFlag, u"Digital IO › channel 12 › Invert"_s, u"0"_s);
    row(u"11Dig_DefaultOn="_s, F::GridFlag, u"Digital IO › channel 12 › Default"_s, u"0"_s);
    row(u"Ethernet_NIC="_s, F::ListText, u"Network › Ethernet › Tavorin Network Interface #"_s,
        u"1"_s);
    row(u"Ethernet_DNS="_s, F::Text, u"Network › Ethernet › DNS"_s, u"192.168.1.1"_s);
    row(u"Ethernet_Gateway="_s, F::Text, u"Network › Ethernet › Gateway"_s, u"192.168.1.1"_s);
    row(u"QScope_IP="_s, F::Text, u"Q-Scope › Server IP Address"_s, u"192.168.1.10"_s);
    row(u"QScope_Port="_s, F::WholeNumber, u"Q-Scope › Server Port"_s, u"6522"_s);
    row(u"Serial_Is_RS232="_s, F::SerialMode, u"Serial › Serial Mode › RS232"_s, u"1"_s);
    row(u"1Serial_Enabled="_s, F::Flag, u"Serial › Serial 1 › Enabled"_s, u"0"_s);
    row(u"1Serial_Duplex="_s, F::ListText, u"Serial › Serial 1 › Duplex"_s, u"Half"_s);
    // The switch of serial 2 has a form of its own, while that of serial 1 is a plain Flag.
    row(u"2Serial_Enabled="_s, F::Serial2Enabled, u"Serial › Serial 2 › Enabled"_s, u"0"_s);
    row(u"2Serial_Parity="_s, F::ListText, u"Serial › Serial 2 › Parity"_s, u"None"_s);
    // Factory values are compared as text, so the spelling counts: 0 here, but 0.10 for a Q factor
    // and -20.00 for a threshold.
    row(u"1Player_Gain="_s, F::DecimalNumber, u"DSP › Player 1 gain (dB)"_s, u"0"_s);
    row(u"8Player_Mute="_s, F::Flag, u"DSP › Player 8 mute"_s, u"0"_s);
    // The key names source, output and bus in that order, the name starts with the bus:
    // 8In_3Out_Mix_Bus1= is bus 1, player 8, output 3. On bus 2 the source is called an input.
    row(u"8In_3Out_Mix_Bus1="_s, F::DecimalNumber, u"DSP › Mix bus 1 player 8 to output 3 (dB)"_s,
        u"0"_s);
    row(u"2Line_In_Gain="_s, F::DecimalNumber, u"DSP › Line input 2 gain (dB)"_s, u"0"_s);
    row(u"2Line_In_3EQ_Bypass="_s, F::Flag, u"DSP › Line input 2 EQ band 3 bypass"_s, u"1"_s);
    row(u"2Line_In_3EQ_Boost="_s, F::DecimalNumber, u"DSP › Line input 2 EQ band 3 boost (dB)"_s,
        u"0"_s);
    row(u"2Line_In_3EQ_Freq="_s, F::WholeNumber, u"DSP › Line input 2 EQ band 3 frequency"_s,
        u"1000"_s);
    row(u"2Line_In_3EQ_QFactor="_s, F::DecimalNumber, u"DSP › Line input 2 EQ band 3 Q factor"_s,
        u"0.10"_s);
    row(u"2Line_In_Dyn_Threshold="_s, F::DecimalNumber,
        u"DSP › Line input 2 compressor threshold (dB)"_s, u"-40.00"_s);
    row(u"2Line_In_Dyn_Comp="_s, F::ListPosition, u"DSP › Line input 2 compression ratio"_s,
        u"0"_s);
    row(u"2Line_In_Mute="_s, F::Flag, u"DSP › Line input 2 mute"_s, u"0"_s);
    row(u"2Line_In_Ducker_Mute="_s, F::Flag, u"DSP › Line input 2 ducker mute"_s, u"0"_s);
    // Carries the same setting as 1Line_In_Ducker_Mute= under a second key, with the line number
    // at the end.
    row(u"Ducker_Mute_Line1="_s, F::Flag, u"DSP › Line input 1 ducker mute (repeated, not read)"_s,
        u"0"_s);
    row(u"Ducker_Mute_Line2="_s, F::Flag, u"DSP › Line input 2 ducker mute (repeated, not read)"_s,
        u"0"_s);
    row(u"Ducker_Threshold="_s, F::DecimalNumber, u"DSP › Ducker threshold (dB)"_s, u"-20.00"_s);
    row(u"Ducker_Value="_s, F::DecimalNumber, u"DSP › Ducker value (dB)"_s, u"-80.00"_s);
    row(u"Ducker_Hold="_s, F::WholeNumber, u"DSP › Ducker hold (ms)"_s, u"0"_s);
    row(u"1In_2Out_Mix_Bus2="_s, F::DecimalNumber, u"DSP › Mix bus 2 input 1 to output 2 (dB)"_s,
        u"0"_s);
    row(u"6In_4Out_Mix_Bus2="_s, F::DecimalNumber, u"DSP › Mix bus 2 input 6 to output 4 (dB)"_s,
        u"0"_s);
    row(u"4Out_Low_Pass_Bypass="_s, F::Flag, u"DSP › Output 4 low-pass bypass"_s, u"1"_s);
    row(u"4Out_Low_Pass_Freq="_s, F::WholeNumber, u"DSP › Output 4 low-pass frequency"_s,
        u"1000"_s);
    row(u"4Out_Low_Pass_QFactor="_s, F::DecimalNumber, u"DSP › Output 4 low-pass Q factor"_s,
        u"0.10"_s);
    row(u"4Out_High_Pass_Bypass="_s, F::Flag, u"DSP › Output 4 high-pass bypass"_s, u"1"_s);
    row(u"4Out_High_Pass_Freq="_s, F::WholeNumber, u"DSP › Output 4 high-pass frequency"_s,
        u"1000"_s);
    row(u"4Out_1EQ_Bypass="_s, F::Flag, u"DSP › Output 4 EQ band 1 bypass"_s, u"1"_s);
    row(u"4Out_3EQ_Boost="_s, F::DecimalNumber, u"DSP › Output 4 EQ band 3 boost (dB)"_s, u"0"_s);
    row(u"4Out_3EQ_Freq="_s, F::WholeNumber, u"DSP › Output 4 EQ band 3 frequency"_s, u"1000"_s);
    row(u"4Out_3EQ_QFactor="_s, F::DecimalNumber, u"DSP › Output 4 EQ band 3 Q factor"_s,
        u"0.10"_s);
    row(u"4Out_Gain="_s, F::DecimalNumber, u"DSP › Output 4 gain (dB)"_s, u"0"_s);
    row(u"4Out_Mute="_s, F::Flag, u"DSP › Output 4 mute"_s, u"0"_s);
    row(u"Current_Show="_s, F::Text, u"Misc › Show › Auto-load show name"_s, u""_s);
    row(u"Unload_Players="_s, F::Flag, u"Misc › Playback › Unload audio player when file ends"_s,
        u"0"_s);
}

void TestFileFormat::describesLine() {
    QFETCH(QString, key);
    QFETCH(ValueForm, form);
    QFETCH(QString, name);
    QFETCH(QString, factoryValue);

    const int index = zol::lineIndex(key);
    QVERIFY2(index >= 0, "no line has this key");
    const FormatLine& line = zol::settingsFileFormat()[size_t(index)];
    QCOMPARE(line.form, form);
    QCOMPARE(line.name, name);
    QCOMPARE(line.defaultValue, factoryValue);
    if (form == ValueForm::GridFlag) {
        // "<row>Dig_<flag>=": the grid's row counts from 0, its flags are
        // Enabled, IsOutput, Inverted and DefaultOn in that order.
        const qsizetype dig = key.indexOf(u"Dig_"_s);
        const QStringList flags{u"Enabled="_s, u"IsOutput="_s, u"Inverted="_s, u"DefaultOn="_s};
        QCOMPARE(line.familyIndex, key.left(dig).toInt());
        QVERIFY(line.digitalFlag);
        QCOMPARE(int(*line.digitalFlag), int(flags.indexOf(key.mid(dig + 4))));
    } else {
        QVERIFY(!line.digitalFlag);
    }
}

void TestFileFormat::readerSkipsRepeatsAndVersion() {
    QStringList unread;
    for (const FormatLine& line : zol::settingsFileFormat()) {
        if (!line.openReads)
            unread.append(line.key);
    }
    QCOMPARE(unread, QStringList({u"Ver="_s, u"Ducker_Mute_Line1="_s, u"Ducker_Mute_Line2="_s}));
}

// The facts the table derives from one another agree for every line, and
// each line's factory value is one its rule takes as it stands.
void TestFileFormat::tableIsConsistent() {
    const std::vector<FormatLine>& lines = zol::settingsFileFormat();
    QList<int> saveOrders;
    for (int i = 0; i < int(lines.size()); ++i) {
        const FormatLine& line = lines[size_t(i)];
        const QByteArray key = line.key.toUtf8();
        const char* where = key.constData();
        const bool number =
            line.form == ValueForm::WholeNumber || line.form == ValueForm::DecimalNumber;
        const bool list = line.form == ValueForm::ListText || line.form == ValueForm::ListPosition;

        // An address: a text field with a message and a place in Save's
        // checks, which leaving the field checks.
        QCOMPARE(line.address, line.addressMessage != nullptr);
        QCOMPARE(line.address, line.saveOrder >= 0);
        if (line.address) {
            QVERIFY2(line.form == ValueForm::Text, where);
            QVERIFY2(line.leaveCheck == line.id, where);
            saveOrders.append(line.saveOrder);
        }
        if (line.leaveCheck != zol::Line::None) {
            QVERIFY2(line.form == ValueForm::Text, where);
            const int checked = zol::lineIndex(line.leaveCheck);
            QVERIFY2(checked >= 0 && lines[size_t(checked)].address, where);
        }

        // Items for the lists and the serial mode only; a list starts at an
        // item the file can hold.
        QCOMPARE(!line.items.isEmpty(), list || line.form == ValueForm::SerialMode);
        if (line.form == ValueForm::SerialMode)
            QCOMPARE(line.items.size(), 2);
        if (list) {
            QStringList values;
            for (int k = 0; k < int(line.items.size()); ++k)
                values.append(zol::listItem(line, k).value);
            QVERIFY2(values.contains(line.defaultValue), where);
        }

        // A number's rule is whole exactly for a whole number, in whole
        // steps; its factory value lies in its range on the 0.01 grid.
        if (number) {
            const zol::NumberRule& rule = line.number;
            QCOMPARE(rule.whole, line.form == ValueForm::WholeNumber);
            QVERIFY2(rule.minimum < rule.maximum && rule.step > 0, where);
            if (rule.whole)
                QVERIFY2(rule.minimum % 100 == 0 && rule.maximum % 100 == 0 && rule.step % 100 == 0,
                         where);
            // A two-decimal field takes "." and "," both as its decimal
            // mark, so none may need a thousands separator: no two-decimal
            // setting reaches 1000 either way.
            else
                QVERIFY2(rule.minimum > -100000 && rule.maximum < 100000, where);
            const std::optional<double> factory = zol::readFileNumber(line.defaultValue);
            QVERIFY2(factory, where);
            QCOMPARE(zol::boundedNumber(rule, *factory), zol::toHundredths(*factory));
        }

        // A digital I/O flag: the four flags of row n stand together in
        // their order.
        QCOMPARE(line.digitalFlag.has_value(), line.form == ValueForm::GridFlag);
        if (line.form == ValueForm::GridFlag) {
            QVERIFY2(line.familyIndex >= 0 && line.familyIndex < 12, where);
            QVERIFY2(digitalLine(line.familyIndex, *line.digitalFlag) == i, where);
        }
        if (line.form == ValueForm::Flag || line.form == ValueForm::GridFlag ||
            line.form == ValueForm::SerialMode || line.form == ValueForm::Serial2Enabled)
            QVERIFY2(line.defaultValue == u"0" || line.defaultValue == u"1", where);

        // A repeated line is not read and repeats an earlier line of its
        // kind with the same factory value.
        if (line.repeatsLine >= 0) {
            const FormatLine& source = lines[size_t(line.repeatsLine)];
            QVERIFY2(!line.openReads && line.repeatsLine < i, where);
            QVERIFY2(source.form == line.form && source.defaultValue == line.defaultValue, where);
        }
    }
    std::sort(saveOrders.begin(), saveOrders.end());
    QList<int> expected(saveOrders.size());
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(saveOrders, expected);
}

// Code names a line by its kind and indices; every line of the table is
// found so, and no other.
void TestFileFormat::linesByName_data() {
    // The Line value travels as an int, which a test table can hold without further registration;
    // linesByName casts it back.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("key"); // empty: no such line
    using zol::Line;
    const auto row = [](const char* name, Line id, int n, int j, const QString& key) {
        QTest::newRow(name) << int(id) << n << j << key;
    };
    row("single", Line::EthernetIp, 0, 0, u"Ethernet_IP="_s);
    // The serial ports are told apart by Line values of their own, so the indices stay 0 here,
    // while players and outputs use n for their number.
    row("serial port 2", Line::Serial2Baud, 0, 0, u"2Serial_Baud="_s);
    // Digital rows count from 0, so 0 is a real row here; players and outputs count from 1.
    row("digital row 0", Line::DigitalEnabled, 0, 0, u"0Dig_Enabled="_s);
    row("digital row 11", Line::DigitalDefaultOn, 11, 0, u"11Dig_DefaultOn="_s);
    row("player", Line::PlayerGain, 3, 0, u"3Player_Gain="_s);
    // For a send, n is the source and j the output; for an equalizer band, n is the line input or
    // output and j the band.
    row("mix-bus send", Line::Bus1Send, 3, 2, u"3In_2Out_Mix_Bus1="_s);
    row("output band", Line::OutEqQFactor, 4, 3, u"4Out_3EQ_QFactor="_s);
    row("no player 9", Line::PlayerGain, 9, 0, QString());
    row("no band 4", Line::LineInEqBoost, 1, 4, QString());
    // A line without indices answers to 0, 0 alone. A stray index finds nothing instead of being
    // ignored.
    row("no index on a single", Line::EthernetIp, 1, 0, QString());
}

void TestFileFormat::linesByName() {
    QFETCH(int, id);
    QFETCH(int, n);
    QFETCH(int, j);
    QFETCH(QString, key);
    const int index = zol::lineIndex(zol::Line(id), n, j);
    QCOMPARE(index < 0 ? QString() : zol::settingsFileFormat()[size_t(index)].key, key);
    // And every line of the table answers to its own name.
    const auto& lines = zol::settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i)
        QCOMPARE(zol::lineIndex(lines[size_t(i)].id, lines[size_t(i)].familyIndex,
                                lines[size_t(i)].subFamilyIndex),
                 i);
}

QTEST_GUILESS_MAIN(TestFileFormat)
#include "tst_fileformat.moc"
