// A digital I/O row changed the ways a person or a script changes it: a
// click or Space on the grid (an item chosen from a direction or default
// list), and zolcfg set; a row read from a file by Open and by zolcfg. One
// table of cases, both paths.
#include "IOGrid.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The row the cases change: channel 5.
constexpr int kRow = 4;

const QStringList& rowKeys() {
    static const QStringList keys{u"4Dig_Enabled="_s, u"4Dig_IsOutput="_s, u"4Dig_Inverted="_s,
                                  u"4Dig_DefaultOn="_s};
    return keys;
}

// The default file with the row's four values, one character each.
QByteArray fileWithRow(const QString& flags) {
    QStringList lines;
    for (int k = 0; k < 4; ++k)
        lines << rowKeys()[k] + flags[k];
    return probe::withLines(probe::defaultFile(), lines);
}

// The row's four values in a settings file's bytes, one character each.
QString rowFlags(const QByteArray& bytes) {
    QString flags;
    for (const QByteArray& line : bytes.split('\n')) {
        for (const QString& key : rowKeys()) {
            if (line.startsWith(key.toLatin1()))
                flags += QString::fromLatin1(line.mid(key.size()));
        }
    }
    return flags;
}

struct Zolcfg {
    int status = -1;
    QByteArray out;
};

Zolcfg zolcfg(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZOLCFG_PATH), args);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

enum class Way { Mouse, Keyboard };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestDigitalRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void rowEdits_data();
    void rowEdits();
};

void TestDigitalRows::rowEdits_data() {
    QTest::addColumn<QString>("start"); // the row's values in the file opened
    QTest::addColumn<int>("flag");      // the value asked for: -1 none, else 0 to 3
    QTest::addColumn<QString>("value"); // "1" or "0"
    QTest::addColumn<QString>("cells"); // the grid's cells after, "|" between them
    QTest::addColumn<QString>("saved"); // the row's values Save and zolcfg write after
    QTest::addColumn<bool>("refused");  // the grid changes nothing, zolcfg refuses

    const auto row = [](const char* name, const char* start, int flag, const char* value,
                        const char* cells, const char* saved, bool refused = false) {
        QTest::newRow(name) << QString::fromLatin1(start) << flag << QString::fromLatin1(value)
                            << QString::fromLatin1(cells) << QString::fromLatin1(saved) << refused;
    };
    // As a file gives it.
    row("file: output, inverted, on", "1111", -1, "", "t|Output|t|On", "1111");
    row("file: an input's default off is no default", "1000", -1, "", "t|Input|f|", "1000");
    row("file: an input keeps its default on", "1011", -1, "", "t|Input|t|On", "1011");
    row("file: a disabled row has no other flag", "0111", -1, "", "f|||", "0000");
    row("file: a flag not 1 is 0", "1211", -1, "", "t|Input|t|On", "1011");
    // Enabled.
    row("switch off", "1111", 0, "0", "f|||", "0000");
    row("switch on: a plain input, no default", "0000", 0, "1", "t|Input|f|", "1000");
    row("switch on after the file's other flags", "0111", 0, "1", "t|Input|f|", "1000");
    row("enabled again changes nothing", "1101", 0, "1", "t|Output|f|On", "1101");
    // Invert.
    row("invert", "1000", 2, "1", "t|Input|t|", "1010");
    row("invert off", "1110", 2, "0", "t|Output|f|Off", "1100");
    row("invert on a disabled row", "0000", 2, "1", "f|||", "0000", true);
    // Direction and default, chosen from a list.
    row("output keeps no default", "1000", 1, "1", "t|Output|f|", "1100");
    row("input keeps the default on", "1101", 1, "0", "t|Input|f|On", "1001");
    row("default on for an input", "1000", 3, "1", "t|Input|f|On", "1001");
    row("default off for an output", "1101", 3, "0", "t|Output|f|Off", "1100");
    row("direction of a disabled row", "0000", 1, "1", "f|||", "0000", true);
    row("default of a disabled row", "0000", 3, "1", "f|||", "0000", true);
}

void TestDigitalRows::rowEdits() {
    QFETCH(QString, start);
    QFETCH(int, flag);
    QFETCH(QString, value);
    QFETCH(QString, cells);
    QFETCH(QString, saved);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString opened = dir.filePath(u"start.cfg"_s);
    QVERIFY(probe::writeBytes(opened, fileWithRow(start)));

    // The window: opened, changed by the mouse or the keyboard, saved.
    for (const Way way : {Way::Mouse, Way::Keyboard}) {
        const char* how = way == Way::Mouse ? "mouse" : "keyboard";
        ShownWindow w;
        QVERIFY(w.active());
        w.dialogs.answerNextFileDialog(opened);
        w.form.openSettings();
        QCOMPARE(probe::messagesBesideReadNotes(w.dialogs), QStringList());
        w.dialogs.clear();
        IOGrid* grid = probe::grid(w.form);
        const QStringList before = [&] {
            QStringList texts;
            for (int c = IOGrid::CheckColumnEnabled; c < IOGrid::ColumnCount; ++c)
                texts << grid->cellText(kRow, c);
            return texts;
        }();

        if (flag >= 0) {
            const int column = IOGrid::flagColumn(zol::DigitalFlag(flag));
            const QPoint at = grid->visualRect(grid->model()->index(kRow, column)).center();
            const bool set = grid->cell(kRow, column) == IOGrid::CellValue::Set;
            if (way == Way::Keyboard) {
                grid->setFocus(Qt::TabFocusReason);
                grid->setCurrentCell(kRow, column);
                QTRY_VERIFY(grid->hasFocus());
            }
            if (IOGrid::isCheckColumn(column)) {
                if (set != (value == u"1")) {
                    if (way == Way::Mouse)
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                    else
                        QTest::keyClick(grid, Qt::Key_Space);
                }
            } else {
                if (way == Way::Mouse)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                else
                    QTest::keyClick(grid, Qt::Key_Space);
                auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
                QCOMPARE(list != nullptr, !refused);
                if (list) {
                    QTest::keyClick(list, value == u"1" ? Qt::Key_End : Qt::Key_Home);
                    QTest::keyClick(list, Qt::Key_Return);
                    QVERIFY(!list->isVisible());
                }
            }
        }

        QStringList after;
        for (int c = IOGrid::CheckColumnEnabled; c < IOGrid::ColumnCount; ++c)
            after << grid->cellText(kRow, c);
        QVERIFY2(after.join(u'|') == cells,
                 qPrintable(u"%1: %2"_s.arg(QLatin1String(how), after.join(u'|'))));
        if (refused)
            QCOMPARE(after, before);
        const QString savedPath = dir.filePath(u"saved.cfg"_s);
        w.dialogs.answerNextFileDialog(savedPath);
        w.form.saveSettings();
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
        QVERIFY2(rowFlags(probe::readBytes(savedPath)) == saved, how);
    }

    // zolcfg: set, or get for a file as it is (exit status 3 where Open
    // reads the row otherwise than the file holds it).
    if (flag < 0) {
        const Zolcfg got =
            zolcfg({u"get"_s, opened, rowKeys()[0], rowKeys()[1], rowKeys()[2], rowKeys()[3]});
        QCOMPARE(got.status, saved == start ? 0 : 3);
        QCOMPARE(QString::fromLatin1(got.out).remove(u'\n'), saved);
        return;
    }
    const QString set = dir.filePath(u"set.cfg"_s);
    QVERIFY(probe::writeBytes(set, fileWithRow(start)));
    const Zolcfg result = zolcfg({u"set"_s, set, rowKeys()[flag] + value});
    QCOMPARE(result.status, refused ? 2 : 0);
    if (refused)
        QCOMPARE(probe::readBytes(set), fileWithRow(start));
    else
        QCOMPARE(rowFlags(probe::readBytes(set)), saved);
}

QTEST_MAIN(TestDigitalRows)
#include "tst_digitalrows.moc"
