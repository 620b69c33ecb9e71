// The settings model without a window: the factory file, Open's refusals,
// each line's value rule, Save's checks in their order, and round trips.
#include "../support/FactoryEdits.h"
#include "../support/KeyLookup.h"
#include "../support/LineNumbers.h"
#include "ReadNotes.h"
#include "ConfigText.h"
#include "FileFormat.h"
#include "Settings.h"
#include "ValueRules.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using zol::Settings;

namespace {

// The text comes from the bytes of the factory file, not from the format table, so tests built on
// it start from a real file.
QString defaultText() {
    return zol::configTextFromBytes(factoryedits::factoryFile());
}

// The default text with the values of some keys replaced; a value of
// "<missing>" removes the line.
QString withValues(QString text, const QList<std::pair<QString, QString>>& values) {
    // The pairs are applied in order to the text as edited so far, so of two values for one key
    // the later one stands. Each key must start a line of the text: a failed search gives -1 + 1 =
    // 0, which is also the position of the first line.
    for (const auto& [key, value] : values) {
        // Searching with the LF in front finds the key only at a line start, not inside a longer
        // key; + 1 then steps over that LF. The first line has no LF before it, hence the separate
        // startsWith().
        const qsizetype at = text.startsWith(key) ? 0 : text.indexOf(u'\n' + key) + 1;
        const qsizetype end = text.indexOf(u'\n', at);
        // The replaced length counts the line's own LF: a line at 10 with its LF at 17 loses 8
        // characters. A removed line therefore leaves no blank line behind, and a new value has to
        // bring its LF with it.
        text.replace(at, end - at + 1, value == u"<missing>" ? QString() : key + value + u'\n');
    }
    return text;
}

// Reads a text that the test expects Open to take. The previous settings matter only for lines
// whose value cannot be used and which keep what was there; left out, they are the start-up
// settings.
Settings readText(const QString& text, const Settings& previous = Settings()) {
    const zol::ReadResult result = zol::readSettings(text, previous);
    if (!result.settings)
        qWarning("refused: %s", qPrintable(result.refusal->message(u"<path>"_s)));
    // After a refusal the caller gets the start-up settings, not an empty optional, and the reason
    // stands in the test log as a warning.
    return result.settings.value_or(Settings());
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot of the same name without the ending then runs once for each row. QFETCH
// finds a column by its name and type, so both must agree between the two slots.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void factorySettingsWriteTheDefaultFile();
    void refusals_data();
    void refusals();
    void valueRules_data();
    void valueRules();
    void fileNumbersReadAsTheCParserReadsThem_data();
    void fileNumbersReadAsTheCParserReadsThem();
    void numbersAreWrittenInFixedPoint();
    void digitalRows_data();
    void digitalRows();
    void linesOpenDoesNotReadKeepTheirValues();
    void port2IsWrittenOnlyInRs232Mode();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void keysAreFoundAtLineStarts_data();
    void keysAreFoundAtLineStarts();
    void randomTextsRoundTrip();
};

// Save right after start-up writes each line of the table in its order with
// its factory value, and that file reads back to the factory settings.
void TestSettings::factorySettingsWriteTheDefaultFile() {
    // The expected text is put together from the table itself, so Save is held to the table's
    // order and values and not to its own output.
    QString expected;
    for (const zol::FormatLine& line : zol::settingsFileFormat())
        expected += line.key + line.defaultValue + u'\n';
    QCOMPARE(zol::writeSettings(Settings()), expected);
    QCOMPARE(readText(expected), Settings());
    // saveChecksInOrder() relies on this: it starts from these settings, so any refusal there
    // comes from the values a row changes.
    QVERIFY(!zol::checkSave(Settings()));
}

void TestSettings::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail"); // the line of the details after the file's
    const QString text = defaultText();
    // Begins the detail for a line that is in the text. The number stays right because these rows
    // replace a value in place, which moves no other line.
    const auto on = [](const char* key) {
        return u"Line %1: "_s.arg(lineNumberOf(QString::fromLatin1(key))) +
               QString::fromLatin1(key);
    };
    const QString positions = u": a position is 0, 1 or 2"_s;
    // A plain literal streamed into a row is stored as a QString, so it fits the QString columns.
    QTest::newRow("empty") << QString() << "Could not read file: <path>"
                           << u"The file holds no line"_s;
    QTest::newRow("no App line") << withValues(text, {{u"App="_s, u"<missing>"_s}})
                                 << "Not valid configurator file: <path>"
                                 << u"App= is missing: a settings file holds it on line 1"_s;
    // The name is compared with its case. The message is the same as for a missing line; only the
    // detail tells the two apart.
    QTest::newRow("App in another case")
        << withValues(text, {{u"App="_s, u"zol4_configurator"_s}})
        << "Not valid configurator file: <path>"
        << on("App=") + u" holds \"zol4_configurator\": a settings file of this program holds "
                        "\"ZOL4_Configurator\""_s;
    QTest::newRow("ratio position past the list")
        << withValues(text, {{u"2Line_In_Dyn_Comp="_s, u"3"_s}})
        << "Error opening file: '3' is not a valid value for 2Line_In_Dyn_Comp= (allowed: 0, 1 or 2)"
        << on("2Line_In_Dyn_Comp=") + u" holds \"3\""_s + positions;
    // "-1" does parse as a whole number, so it gets the message about the allowed positions and
    // not the one about integers that "2:1" gets below.
    QTest::newRow("negative ratio position")
        << withValues(text, {{u"1Line_In_Dyn_Comp="_s, u"-1"_s}})
        << "Error opening file: '-1' is not a valid value for 1Line_In_Dyn_Comp= (allowed: 0, 1 or 2)"
        << on("1Line_In_Dyn_Comp=") + u" holds \"-1\""_s + positions;
    QTest::newRow("ratio position not a number")
        << withValues(text, {{u"1Line_In_Dyn_Comp="_s, u"2:1"_s}})
        << "Error opening file: '2:1' is not a valid integer value for Integer type"
        << on("1Line_In_Dyn_Comp=") + u" holds \"2:1\""_s + positions;
    // A missing line reads as an empty text, hence the '' in the message. No line holds the value,
    // so the detail names the line where it belongs instead of starting with "Line".
    QTest::newRow("ratio position missing")
        << withValues(text, {{u"1Line_In_Dyn_Comp="_s, u"<missing>"_s}})
        << "Error opening file: '' is not a valid integer value for Integer type"
        << u"1Line_In_Dyn_Comp= is missing: a settings file holds it on line %1"_s.arg(
               lineNumberOf(u"1Line_In_Dyn_Comp="));
    // The line named is the one that holds the value, wherever it stands:
    // here the last, once the key's own line is gone.
    QTest::newRow("ratio position on another line")
        << withValues(text, {{u"1Line_In_Dyn_Comp="_s, u"<missing>"_s}}) + u"1Line_In_Dyn_Comp=9\n"_s
        << "Error opening file: '9' is not a valid value for 1Line_In_Dyn_Comp= (allowed: 0, 1 or 2)"
        << u"Line %1: 1Line_In_Dyn_Comp= holds \"9\""_s.arg(lineNumberAfterLast() - 1) + positions;
}

void TestSettings::refusals() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    const zol::ReadResult result = zol::readSettings(text);
    QVERIFY(!result.settings);
    // The refusal is dereferenced next, so the test has to stop here if there is none.
    QVERIFY(result.refusal);
    QCOMPARE(result.refusal->message(u"<path>"_s), message);
    // The details open with a line for the file, and the row holds only what follows it.
    QCOMPARE(zol::refusalDetails(u"<path>"_s, *result.refusal), u"File: <path>\n"_s + detail);
}

// What a file's value becomes in the settings, and so in the file Save writes.
void TestSettings::valueRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<missing>" leaves the line out
    QTest::addColumn<QString>("read");
    const auto row = [](const char* name, const QString& key, const QString& value,
                        const QString& read) { QTest::newRow(name) << key << value << read; };
    // A flag is set by the exact text "1" and by nothing else: "true" and "01" both read as 0, and
    // so does a missing line.
    row("flag 1", u"Unload_Players="_s, u"1"_s, u"1"_s);
    row("flag true is clear", u"Unload_Players="_s, u"true"_s, u"0"_s);
    row("flag 01 is clear", u"1Player_Mute="_s, u"01"_s, u"0"_s);
    row("flag missing is clear", u"1Out_1EQ_Bypass="_s, u"<missing>"_s, u"0"_s);
    // Only digits and points pass the filter, which joins the two addresses to "10.0.0.110.0.0.2".
    // That is 16 characters, and the cut to 15 drops the last 2. Cutting before filtering would
    // give another text.
    row("address filtered, then cut", u"Ethernet_IP="_s, u"ip 10.0.0.1 and 10.0.0.2"_s,
        u"10.0.0.110.0.0."_s);
    row("text cut to 15", u"Current_Show="_s, u"A very long show name.shw"_s, u"A very long sho"_s);
    row("text missing is empty", u"FTP_Username="_s, u"<missing>"_s, QString());
    // The match ignores case, but the setting takes the list's own spelling. A text that matches
    // no item, as in the next row, leaves the list unset.
    row("list text in another case", u"1Serial_Parity="_s, u"eVEN"_s, u"Even"_s);
    row("list text no item matches", u"2Serial_Baud="_s, u"115200"_s, QString());
    row("list position with a sign", u"2Line_In_Dyn_Comp="_s, u"+2"_s, u"2"_s);
    row("list position with a leading zero", u"1Line_In_Dyn_Comp="_s, u"01"_s, u"1"_s);
    // -12.345 is -1234.5 hundredths, halfway between two results, and the row expects the even
    // one, -1234.
    row("decimal rounded to two decimals", u"3Player_Gain="_s, u"-12.345"_s, u"-12.34"_s);
    row("decimal with a comma", u"3Player_Gain="_s, u"1,5"_s, u"1.50"_s);
    row("decimal clamped", u"3Player_Gain="_s, u"99"_s, u"24.00"_s);
    // As a count of hundredths this value would not fit in 64 bits, yet it must still end at the
    // minimum.
    row("decimal far below", u"1Out_Gain="_s, u"-1e300"_s, u"-100.00"_s);
    // The value kept is the factory one, because the test reads over start-up settings. An empty
    // text is another case: it gives the minimum, as the next row shows.
    row("decimal not a number keeps its value", u"Ducker_Value="_s, u"loud"_s, u"-80.00"_s);
    row("decimal empty is the minimum", u"Ducker_Threshold="_s, QString(), u"-80.00"_s);
    // The starting text here is "0", not "0.00", and a file's "0" leaves it so. "0.00" and "-0"
    // are the same number but another text, so they replace it with the two-decimal form, without
    // a sign.
    row("decimal 0 keeps the starting text", u"2Player_Gain="_s, u"0"_s, u"0"_s);
    row("decimal 0.00 replaces it", u"2Player_Gain="_s, u"0.00"_s, u"0.00"_s);
    row("decimal -0 replaces it", u"2Player_Gain="_s, u"-0"_s, u"0.00"_s);
    row("decimal with blanks", u"1Line_In_1EQ_QFactor="_s, u" 2.5 "_s, u"2.50"_s);
    // The comma counts as a decimal point, which makes this "1.000.5". That is no number, so the
    // starting "0" stays.
    row("decimal with a thousands separator", u"1Out_1EQ_Boost="_s, u"1,000.5"_s, u"0"_s);
    row("whole rounded half to even", u"1Out_1EQ_Freq="_s, u"12.5"_s, u"12"_s);
    row("whole rounded half to even up", u"1Out_1EQ_Freq="_s, u"13.5"_s, u"14"_s);
    row("whole clamped", u"QScope_Port="_s, u"70000"_s, u"65535"_s);
    // A missing line counts as an empty one, and for this port the minimum is 1, not 0.
    row("whole empty is the minimum", u"QScope_Port="_s, u"<missing>"_s, u"1"_s);
    row("whole in exponent form", u"Ducker_Hold="_s, u"1e3"_s, u"1000"_s);
    row("whole not a number", u"Ducker_Hold="_s, u"nan"_s, u"0"_s);
}

void TestSettings::valueRules() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, read);
    const Settings settings = readText(withValues(defaultText(), {{key, value}}));
    QCOMPARE(settings.value(key), read);
    // Nothing else changes, and Save writes what the settings hold.
    Settings expected;
    // The expected settings are the start-up ones with this single key changed, so comparing the
    // whole also catches a value that spilled into another line.
    expected.setValue(zol::lineIndex(key), read);
    QCOMPARE(settings, expected);
    // The LF on both sides makes this a match of the whole line, so "1.5" would not pass for
    // "1.50". A row's key can therefore not be that of the first line, which has no LF before it.
    QVERIFY(zol::writeSettings(settings).contains(u'\n' + key + read + u'\n'));
}

// A file's number is read to the very double the C locale's parser gives,
// whatever the way to it: the forms Save writes, near them, and far off.
void TestSettings::fileNumbersReadAsTheCParserReadsThem_data() {
    QTest::addColumn<QString>("text");
    // The long numbers stand around 2^53 = 9007199254740992, up to which a double holds every
    // whole number: 999999999999999 lies below it, while the digits of 99999999999999.99 taken
    // together lie above. Texts that are no number, such as "--1", belong here too, since the
    // refusal must agree as well.
    for (const char* text : {"0", "-0", "1000", "-12.50", "0.10", "1.5", "-0.05", "06522",
                             "999999999999999", "9999999999999.99", "1234567890123456",
                             "99999999999999.99", "0.005", "1.", ".5", "-", "+1", "1.234",
                             " 1.5", "1,5", "1e3", "--1", "1.2.3", "١٢"}) {
        QTest::newRow(text) << QString::fromUtf8(text);
    }
    // And a sweep of hundredths in the forms Save writes.
    QRandomGenerator rng(20261217);
    // The fixed seed gives the same rows on each run, with h from -1000000000 to 999999999.
    for (int i = 0; i < 200; ++i) {
        const qint64 h = qint64(rng.bounded(2000000000)) - 1000000000;
        // The sign is written apart from the digits because the division loses it for small
        // values: -5 / 100 is 0, and the text has to be "-0.05".
        const QString text = (h < 0 ? u"-"_s : QString()) + QString::number(std::abs(h) / 100) +
                             u'.' + u"%1"_s.arg(std::abs(h) % 100, 2, 10, QChar(u'0'));
        QTest::newRow(qPrintable(text)) << text;
    }
}

void TestSettings::fileNumbersReadAsTheCParserReadsThem() {
    QFETCH(QString, text);
    bool ok = false;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    // The reference gets the text with commas as points and without outer blanks, so "1,5" and "
    // 1.5" both count as 1.5.
    const double expected = c.toDouble(QString(text).replace(u',', u'.').trimmed(), &ok);
    const std::optional<double> read = zol::readFileNumber(text);
    QCOMPARE(read.has_value(), ok);
    if (ok) {
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        QCOMPARE(std::signbit(*read), std::signbit(expected));
        // The comparison is exact on purpose: a result one step away in the last bit fails.
        // Seventeen digits are enough to tell any two doubles apart in the message.
        QVERIFY2(*read == expected, qPrintable(QString::number(*read, 'g', 17)));
    }
}

// A number is shown and written in fixed point: whole numbers rounded half
// to even, decimal numbers with two decimals and the given separator.
void TestSettings::numbersAreWrittenInFixedPoint() {
    const zol::NumberRule whole{true, 0, 0, 100};
    const zol::NumberRule decimal{false, 0, 0, 1};
    // The values count hundredths under both rules: 250 is 2.50 as a decimal number and 2 as a
    // whole one, since 2.5 goes to the even neighbour, while 150 also gives 2. The lowest qint64
    // is left out because std::abs() has no result for it; one above it is the last that works.
    QList<qint64> values = {0, 1, -1, 5, -5, 50, -50, 99, -99, 100, -100, 150, 250, -250, 12345,
                            -12345, 9600000, std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min() + 1};
    QRandomGenerator rng(20261217);
    for (int i = 0; i < 500; ++i)
        values.append(qint64(rng.generate64() % 2000000000000) - 1000000000000);
    for (const qint64 h : values) {
        const QByteArray where = QByteArray::number(h);
        // The expected text goes through a double, so even at the two qint64 extremes the result
        // must be what the double arithmetic gives.
        QCOMPARE(zol::numberFileText(whole, h),
                 QString::number(qint64(zol::roundHalfEven(double(h) / 100.0))));
        if (std::abs(h) > 1000000000000)
            continue; // beyond what a double's fixed-point text shows exactly
        const QString fixed = QString::number(double(h) / 100.0, 'f', 2);
        // A negative count must show its sign even where the library's text comes without one.
        QVERIFY2(zol::numberFileText(decimal, h) == (h < 0 && !fixed.startsWith(u'-') ? u"-"_s : QString()) + fixed,
                 where);
        // The separator is a text, not a single character: 12345 has to become "123<>45" as well
        // as "123,45".
        for (const QString& point : {u","_s, u"<>"_s}) {
            QVERIFY2(zol::numberText(decimal, h, point) ==
                         zol::numberFileText(decimal, h).replace(u'.', point),
                     where);
        }
    }
}

// The four digits stand for Enabled, IsOutput, Inverted and DefaultOn, in that order.
void TestSettings::digitalRows_data() {
    QTest::addColumn<QString>("flags"); // the four values of row 4, as written
    QTest::addColumn<QString>("read");
    QTest::newRow("output, inverted, on") << "1111"
                                          << "1111";
    QTest::newRow("disabled row has no other flag") << "0111"
                                                    << "0000";
    // Only the Enabled flag clears the others. A row that is an input still keeps its DefaultOn
    // flag.
    QTest::newRow("an input keeps its default") << "1011"
                                                << "1011";
    QTest::newRow("an input") << "1010"
                              << "1010";
}

void TestSettings::digitalRows() {
    QFETCH(QString, flags);
    QFETCH(QString, read);
    const QStringList keys{u"4Dig_Enabled="_s, u"4Dig_IsOutput="_s, u"4Dig_Inverted="_s,
                           u"4Dig_DefaultOn="_s};
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < 4; ++i)
        values.append({keys[i], flags.mid(i, 1)});
    // All four lines change in one text because what a flag reads as depends on another flag of
    // the same row.
    const Settings settings = readText(withValues(defaultText(), values));
    QString got;
    for (const QString& key : keys)
        got += settings.value(key);
    QCOMPARE(got, read);
}

void TestSettings::linesOpenDoesNotReadKeepTheirValues() {
    // The ducker's repeated mute lines follow the line inputs' boxes, not
    // their own lines; the version line is always written as it is.
    const Settings settings =
        readText(withValues(defaultText(), {{u"Ver="_s, u"9.9"_s},
                                        {u"2Line_In_Ducker_Mute="_s, u"1"_s},
                                        {u"Ducker_Mute_Line1="_s, u"1"_s},
                                        {u"Ducker_Mute_Line2="_s, u"0"_s}}));
    // The file holds the opposite in both repeated lines, 1 and 0, so reading them from their own
    // lines would fail here and on the next line.
    QCOMPARE(settings.value(u"Ducker_Mute_Line1="_s), u"0"_s);
    QCOMPARE(settings.value(u"Ducker_Mute_Line2="_s), u"1"_s);
    const QString written = zol::writeSettings(settings);
    QVERIFY(written.contains(u"\nVer=1.1\n"_s));
    QVERIFY(written.contains(u"\nDucker_Mute_Line1=0\nDucker_Mute_Line2=1\n"_s));

    // A number that is not a number keeps what the settings had before.
    Settings previous;
    // The text below holds "abc", so -6.50 can reach the result only through the previous
    // settings.
    previous.setValue(zol::lineIndex(u"4Player_Gain="_s), u"-6.50"_s);
    const Settings kept =
        readText(withValues(defaultText(), {{u"4Player_Gain="_s, u"abc"_s}}), previous);
    QCOMPARE(kept.value(u"4Player_Gain="_s), u"-6.50"_s);
}

void TestSettings::port2IsWrittenOnlyInRs232Mode() {
    const Settings rs422 = readText(withValues(
        defaultText(), {{u"Serial_Is_RS232="_s, u"0"_s}, {u"2Serial_Enabled="_s, u"1"_s}}));
    QCOMPARE(rs422.value(u"2Serial_Enabled="_s), u"1"_s); // the box keeps its tick
    // Save writes 0 while the settings still hold 1, so the tick is not carried over into a file
    // saved in this mode.
    QVERIFY(zol::writeSettings(rs422).contains(u"\n2Serial_Enabled=0\n"_s));
    // Only the mode changes in the copy. The 1 that comes back in the file shows that writing the
    // 0 left the settings themselves alone.
    Settings rs232 = rs422;
    rs232.setValue(zol::lineIndex(u"Serial_Is_RS232="_s), u"1"_s);
    QVERIFY(zol::writeSettings(rs232).contains(u"\n2Serial_Enabled=1\n"_s));
}

// checkSave() gives back one refusal, so a row with several bad values shows which check comes
// first. Together the rows put DNS first, a gateway before the IPs, Q-Scope before the subnets,
// addresses before lists, and the shared interface number last.
void TestSettings::saveChecksInOrder_data() {
    QTest::addColumn<QStringList>("changes"); // key=value
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line"); // the key of the field Save sends the user to
    QTest::newRow("every address bad: DNS first")
        << QStringList{u"Ethernet_IP=1"_s, u"Wifi_Subnet=1"_s, u"Ethernet_DNS=1"_s,
                       u"QScope_IP=1"_s}
        << "Ethernet DNS not valid"
        << "Ethernet_DNS=";
    QTest::newRow("Wi-Fi gateway before the IPs")
        << QStringList{u"Ethernet_IP=0.0.0.0"_s, u"Wifi_Gateway=256.1.1.1"_s}
        << "Wifi Gateway not valid"
        << "Wifi_Gateway=";
    // The empty Q-Scope address is refused like a malformed one.
    QTest::newRow("Q-Scope before the subnets")
        << QStringList{u"Ethernet_Subnet=1.2.3"_s, u"QScope_IP="_s} << "Q-Scope IP not valid"
        << "QScope_IP=";
    QTest::newRow("addresses before lists")
        << QStringList{u"1Serial_Baud="_s, u"Wifi_Subnet=1..1.1"_s} << "Wifi Subnet not valid"
        << "Wifi_Subnet=";
    // The Wi-Fi interface is changed second but reported first, so the order is the file's and not
    // that of the changes.
    QTest::newRow("first unset list in file order")
        << QStringList{u"2Serial_Parity="_s, u"Wifi_NIC="_s} << "Wifi Tavorin Network Interface # not set"
        << "Wifi_NIC=";
    // Wifi_NIC=1 also clashes with the Ethernet interface, as the last row shows. The other
    // changes make the Duplex list available, so its message is the short one, without the way to
    // reach it.
    QTest::newRow("lists before the interfaces")
        << QStringList{u"Wifi_NIC=1"_s, u"Serial_Is_RS232=0"_s, u"1Serial_Enabled=1"_s,
                       u"1Serial_Duplex="_s}
        << "Serial 1 Duplex not set" << "1Serial_Duplex=";
    QTest::newRow("a list the window does not offer: how to reach it")
        << QStringList{u"1Serial_Duplex="_s}
        << "Serial 1 Duplex not set. To choose one, choose \"RS422 / RS485\" under \"Serial "
           "Mode\" and tick \"Enabled\" under \"Serial 1\"."
        << "1Serial_Duplex=";
    // The change is on the Wi-Fi side, but the user is sent to the Ethernet field.
    QTest::newRow("same interface twice")
        << QStringList{u"Wifi_NIC=1"_s}
        << "Ethernet and Wifi cannot share same interface number. Ensure they are different"
        << "Ethernet_NIC=";
}

void TestSettings::saveChecksInOrder() {
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, line);
    Settings settings;
    for (const QString& change : changes) {
        // One past the sign, so that the key keeps its "=", the form lineIndex() takes: in
        // "Ethernet_IP=1" the sign is at 11, left(12) is "Ethernet_IP=" and mid(12) is "1". For
        // "QScope_IP=" the value comes out empty.
        const qsizetype eq = change.indexOf(u'=') + 1;
        // The value goes in directly, without Open's rules, so a row can hold texts just as they
        // stand.
        settings.setValue(zol::lineIndex(change.left(eq)), change.mid(eq));
    }
    const std::optional<zol::SaveRefusal> refusal = zol::checkSave(settings);
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(zol::settingsFileFormat()[refusal->line].key, line);
}

// A key counts only where it starts a line (after a byte-order mark on the
// first line), the first of two counts, and a last line without its LF
// holds no value: the same as the look-up of a single key finds.
void TestSettings::keysAreFoundAtLineStarts_data() {
    QTest::addColumn<QString>("text");
    // The key's own line is taken out first, so each row alone decides where the key stands and
    // how often.
    const QString base = withValues(defaultText(), {{u"Current_Show="_s, u"<missing>"_s}});
    QTest::newRow("plain") << base + u"Current_Show=Gala\n"_s;
    QTest::newRow("inside another line") << base + u"xCurrent_Show=Gala\n"_s;
    QTest::newRow("twice") << base + u"Current_Show=Gala\nCurrent_Show=Other\n"_s;
    QTest::newRow("no line end") << base + u"Current_Show=Gala"_s;
    QTest::newRow("value with =") << base + u"Current_Show=a=b\n"_s;
    // The mark also stands right before App= here, so Open would refuse the text if it did not
    // step over it.
    QTest::newRow("mark") << QChar(0xFEFF) + base + u"Current_Show=Gala\n"_s;
    // These are the three bytes of the UTF-8 mark, EF BB BF, each read as a Windows-1252
    // character.
    QTest::newRow("UTF-8 mark") << u"\u00EF\u00BB\u00BF"_s + base + u"Current_Show=Gala\n"_s;
    QTest::newRow("mark on the key's own line")
        << u"\u00EF\u00BB\u00BFCurrent_Show=Gala\n"_s + base;
    // Out of the file's order: found all the same, and the first still counts.
    QTest::newRow("before its place") << u"Current_Show=Gala\n"_s + base;
    QTest::newRow("before its place and again after")
        << u"Current_Show=Gala\n"_s + base + u"Current_Show=Other\n"_s;
    QTest::newRow("after its place") << base + u"Current_Show=Gala\nCurrent_Show=Other\n"_s;
    // App= may stand on any line: here the first line is dropped and the key comes back as the
    // last one.
    QTest::newRow("App= not first") << base.mid(base.indexOf(u'\n') + 1) + u"App=ZOL4_Configurator\n"_s;
}

void TestSettings::keysAreFoundAtLineStarts() {
    QFETCH(QString, text);
    const zol::ReadResult result = zol::readSettings(text);
    // The look-up of a single key is the reference, for whether Open takes the text and for the
    // value it reads.
    const QString app = findKeyValue(u"App="_s, text);
    QCOMPARE(bool(result.settings), app == u"ZOL4_Configurator");
    // The look-up returns the raw text, so it goes through fieldText() before it is compared with
    // what the setting holds.
    if (result.settings)
        QCOMPARE(result.settings->value(u"Current_Show="_s),
                 zol::fieldText(findKeyValue(u"Current_Show="_s, text), false));
}

// Texts made of the default file with random values in random lines: what
// one read gives, Save writes, and a second read of that gives the same
// settings and the same bytes.
void TestSettings::randomTextsRoundTrip() {
    const QString base = defaultText();
    const QStringList samples{u""_s,     u"1"_s,        u"0"_s,      u"-1"_s,     u"2"_s,
                              u"12.5"_s, u"1,25"_s,     u"-0.005"_s, u"1e9"_s,    u"abc"_s,
                              u"even"_s, u"192.168.1"_s, u"HALF"_s,  u"  7 "_s,   u"0.00"_s,
                              u"\u00e9t\u00e9 2026 show name"_s};
    const auto& lines = zol::settingsFileFormat();
    QRandomGenerator random(2026);
    for (int round = 0; round < 300; ++round) {
        QList<std::pair<QString, QString>> values;
        for (int k = 0; k < 12; ++k) {
            const auto& line = lines[random.bounded(int(lines.size()))];
            // These two kinds of line can make Open refuse a text, and the test needs each text to
            // be taken. A pick that falls on one is dropped, so a round may change fewer than
            // twelve lines; a key picked twice ends with its later value.
            if (line.form != zol::ValueForm::ListPosition && line.key != u"App=")
                values.append({line.key, samples[random.bounded(int(samples.size()))]});
        }
        const zol::ReadResult first = zol::readSettings(withValues(base, values));
        QVERIFY(first.settings);
        const QString written = zol::writeSettings(*first.settings);
        // The second read starts from the settings of the first, so a line that leaves the held
        // text alone, such as "0" over "0", meets the very text it was written from.
        const zol::ReadResult second = zol::readSettings(written, *first.settings);
        QVERIFY(second.settings);
        QCOMPARE(*second.settings, *first.settings);
        QCOMPARE(zol::writeSettings(*second.settings), written);
    }
}

// Starts the tests with a core application and no window system. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
