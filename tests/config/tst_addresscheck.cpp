/*
 * Runs zol::isGoodAddress over a table of texts and compares each verdict with the one the row
 * expects. Qt Test calls judgesAddress_data to fill the table, then judgesAddress once for each
 * row. The rows sit on both sides of the rule's edges: 255 is taken and 256 refused, and texts of
 * 7 and 15 characters are taken while those of 6 and 16 are refused.
 */
#include "AddressCheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAddressCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void judgesAddress_data();
    void judgesAddress();
};

void TestAddressCheck::judgesAddress_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("good");

    QTest::newRow("ordinary address") << u"192.168.1.1"_s << true;
    QTest::newRow("every part at its limit, 15 characters") << u"255.255.255.255"_s << true;
    QTest::newRow("shortest, 7 characters") << u"1.2.3.4"_s << true;
    QTest::newRow("0.0.0.1") << u"0.0.0.1"_s << true;
    QTest::newRow("leading zeros, 15 characters") << u"001.002.003.004"_s << true;
    QTest::newRow("part 01 is 1") << u"01.2.3.4"_s << true;
    QTest::newRow("00.0.0.0 is not the refused text") << u"00.0.0.0"_s << true;

    QTest::newRow("0.0.0.0 refused as a whole") << u"0.0.0.0"_s << false;
    QTest::newRow("part above 255") << u"256.1.1.1"_s << false;
    QTest::newRow("part of four digits above 255") << u"1234.1.1.1"_s << false;
    // Ten characters and a first part worth 1, so neither length nor range refuses it, just the
    // four digits.
    QTest::newRow("part of four digits worth 1") << u"0001.1.1.1"_s << false;
    QTest::newRow("last part above 255") << u"1.1.1.256"_s << false;
    QTest::newRow("16 characters") << u"192.168.100.1000"_s << false;
    QTest::newRow("5 characters") << u"1.2.3"_s << false;
    QTest::newRow("6 characters") << u"1.2.3."_s << false;
    QTest::newRow("two dots") << u"10.20.30"_s << false;
    QTest::newRow("four dots") << u"1.2.3.4.5"_s << false;
    QTest::newRow("dot at the end") << u"1.2.3.4."_s << false;
    QTest::newRow("first character a dot") << u".1.2.3.4"_s << false;
    QTest::newRow("dot followed by a dot") << u"1..2.3.4"_s << false;
    QTest::newRow("blank in front") << u" 1.2.3.4"_s << false;
    QTest::newRow("blank after") << u"1.2.3.4 "_s << false;
    QTest::newRow("letter") << u"1.2.3.a"_s << false;
    QTest::newRow("empty text") << QString() << false;
    // QChar::isDigit accepts this character and the full-width one below, so the check has to
    // compare with ASCII 0 to 9.
    QTest::newRow("digit of another script") << u"1.2.3.\u0664"_s << false;
    QTest::newRow("full-width digit") << u"1.2.3.\uFF14"_s << false;
    QTest::newRow("sign before a part") << u"1.2.3.+4"_s << false;
}

void TestAddressCheck::judgesAddress() {
    QFETCH(QString, ip);
    QFETCH(bool, good);
    QCOMPARE(zol::isGoodAddress(ip), good);
}

QTEST_GUILESS_MAIN(TestAddressCheck)
#include "tst_addresscheck.moc"
