// The digital I/O grid of the real main window, driven by mouse clicks on its
// cells and by the keyboard: the start state, the Enabled and Invert rules,
// and the two in-cell lists.
#include "IOGrid.h"
#include "ScreenReaderOn.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <QScopeGuard>

#include <memory>
#include <optional>

namespace {

QStringList startRow(int row) {
    return {QString::number(row + 1), u"t"_qs, u"Input"_qs, u"f"_qs, u"Off"_qs};
}

enum class Leave { ClickChannelCell, TabKey };

// Who holds the focus.
enum class Focus { Grid, DirectionList, DefaultList, Elsewhere };

// The accessibility events a test sees, while it listens.
QList<std::pair<int, QString>> g_events; // (event type, the interface's name)
bool g_listening = false;
void recordEvent(QAccessibleEvent* event) {
    if (!g_listening)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    g_events.append({int(event->type()), iface ? iface->text(QAccessible::Name) : QString()});
}

// The cell each focus event names, found as Qt's bridge to the Linux
// accessibility bus finds it: the event's object, then its child by the
// event's index. (column, row) of the cell; (-2, -2) for an event that names
// no cell.
QList<QPoint> g_focused;
void recordFocus(QAccessibleEvent* event) {
    if (!g_listening || event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(event->object());
    if (iface && event->child() >= 0)
        iface = iface->child(event->child());
    QAccessibleTableCellInterface* cell = iface ? iface->tableCellInterface() : nullptr;
    g_focused.append(cell ? QPoint(cell->columnIndex(), cell->rowIndex()) : QPoint(-2, -2));
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Focus)

class TestIOGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void init();
    void cleanup();

    void startState();
    void currentCellShownOnlyWithTheFocus();
    void checkCellsPainted();
    void cellClicks_data();
    void cellClicks();
    void quickClicksEachToggle_data();
    void quickClicksEachToggle();
    void dragSelectsPressedCellOnly();
    void listOpens_data();
    void listOpens();
    void noListOnDisabledRow_data();
    void noListOnDisabledRow();
    void chooseAndLeave_data();
    void chooseAndLeave();
    void leaveWithNothingChosen();
    void sameCellDoesNotReopen();
    void fromListToListWritesEachCell();
    void pickFromDropDown();
    void pageChangeLeavesList();
    void keyboard_data();
    void keyboard();
    void keyboardFocusReported_data();
    void keyboardFocusReported();
    void cellAccessibility_data();
    void cellAccessibility();
    void cellActions();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void render();

private:
    QComboBox* list(const QString& name) const { return m_w->form.findChild<QComboBox*>(name); }
    QComboBox* directionList() const { return list(u"ComboBoxIODirection"_qs); }
    QComboBox* defaultList() const { return list(u"ComboBoxDefault"_qs); }
    QStringList rowTexts(int row) const;
    QAccessibleInterface* cellInterface(int row, int column) const;
    QRect cellOnViewport(int row, int column) const;
    void click(int row, int column);
    void selectByKeyboard(int row, int column);
    void switchOff(int row);

    std::unique_ptr<ShownWindow> m_w;
    IOGrid* m_grid = nullptr;
};

void TestIOGrid::init() {
    m_w = std::make_unique<ShownWindow>();
    QVERIFY(m_w->active());
    m_grid = m_w->form.findChild<IOGrid*>(u"StringGridIOConfig"_qs);
    QVERIFY(m_grid);
    QVERIFY(m_grid->isVisible());
}

void TestIOGrid::cleanup() {
    QCOMPARE(m_w->dialogs.messageTexts(), QStringList()); // no message is shown here
    m_grid = nullptr;
    m_w.reset();
}

QStringList TestIOGrid::rowTexts(int row) const {
    QStringList texts;
    for (int c = 0; c < IOGrid::ColumnCount; ++c)
        texts << m_grid->cellText(row, c);
    return texts;
}

QAccessibleInterface* TestIOGrid::cellInterface(int row, int column) const {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(m_grid);
    if (!grid || !grid->tableInterface())
        return nullptr;
    // The corner and the header row come first among the grid's children.
    return row < 0 ? grid->child(column + 1) : grid->tableInterface()->cellAt(row, column);
}

QRect TestIOGrid::cellOnViewport(int row, int column) const {
    return m_grid->visualRect(m_grid->model()->index(row, column));
}

void TestIOGrid::click(int row, int column) {
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellOnViewport(row, column).center());
}

// Moves the current cell onto (row, column) with an arrow key from the
// channel cell beside it, then opens the cell's list with Space.
void TestIOGrid::selectByKeyboard(int row, int column) {
    click(row, IOGrid::StringColumnIOChannel);
    QTRY_VERIFY(m_grid->hasFocus());
    for (int c = 0; c < column; ++c)
        QTest::keyClick(m_grid, Qt::Key_Right);
    QCOMPARE(m_grid->currentRow(), row);
    QCOMPARE(m_grid->currentColumn(), column);
    QVERIFY(!directionList()->isVisible());
    QVERIFY(!defaultList()->isVisible());
    QTest::keyClick(m_grid, Qt::Key_Space);
}

void TestIOGrid::switchOff(int row) {
    click(row, IOGrid::CheckColumnEnabled);
    QCOMPARE(m_grid->cellText(row, IOGrid::CheckColumnEnabled), u"f"_qs);
}

// The current cell is filled while the grid has the focus and looks like
// the others once the focus has left it: no two controls look focused.
void TestIOGrid::currentCellShownOnlyWithTheFocus() {
    const auto cellColour = [this](int row, int column) {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
        // Beside the box or text, in the cell's own fill.
        return m_grid->viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3);
    };
    m_grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_grid->hasFocus());
    m_grid->setCurrentCell(1, IOGrid::CheckColumnEnabled);
    const QColor plain = cellColour(2, IOGrid::CheckColumnEnabled);
    QVERIFY(cellColour(1, IOGrid::CheckColumnEnabled) != plain);
    m_grid->setCurrentCell(1, IOGrid::StringColumnIO);
    QVERIFY(cellColour(1, IOGrid::StringColumnIO) != cellColour(2, IOGrid::StringColumnIO));

    m_w->find(u"ButtonOpenConfig"_qs)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!m_grid->hasFocus());
    QCOMPARE(cellColour(1, IOGrid::StringColumnIO), cellColour(2, IOGrid::StringColumnIO));
    QCOMPARE(cellColour(1, IOGrid::CheckColumnEnabled), plain);
}

void TestIOGrid::startState() {
    QCOMPARE(m_grid->rowCount(), 12);
    QCOMPARE(m_grid->columnCount(), 5);
    for (int r = 0; r < 12; ++r)
        QCOMPARE(rowTexts(r), startRow(r));

    const QStringList headers{u"Physical I/O Channel"_qs, u"Enabled"_qs, u"Input/Output"_qs,
                              u"Invert"_qs, u"Default"_qs};
    const QList<int> widths{120, 65, 100, 65, 70};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(m_grid->horizontalHeaderItem(c)->text(), headers[c]);
        QCOMPARE(m_grid->cellColumnWidth(c), widths[c]);
    }
    QVERIFY(!m_grid->verticalHeader()->isVisible());
    QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(m_grid->model()->flags(m_grid->model()->index(0, 2)) & Qt::ItemIsEditable));

    // The rows are as high as the direction list; the grid is sized from them.
    QCOMPARE(directionList()->height(), 22);
    QCOMPARE(m_grid->cellRowHeight(), 22);
    QCOMPARE(m_grid->geometry(), QRect(10, 33, 430, 300));
    // Every row shows, with no scrolling.
    QCOMPARE(m_grid->rowAt(cellOnViewport(11, 0).center().y()), 11);
    QVERIFY(cellOnViewport(11, 4).bottom() < m_grid->viewport()->height());
    QVERIFY(cellOnViewport(11, 4).right() < m_grid->viewport()->width());

    QVERIFY(!directionList()->isVisible());
    QVERIFY(!defaultList()->isVisible());
    QCOMPARE(directionList()->parentWidget(), m_grid->parentWidget());
    QCOMPARE(defaultList()->parentWidget(), m_grid->parentWidget());

    const auto labels = m_grid->parentWidget()->findChildren<QLabel*>();
    QStringList labelTexts;
    for (const QLabel* l : labels)
        labelTexts << l->text();
    QVERIFY(labelTexts.contains(u"Configure Digital I/O:"_qs));
    QVERIFY(labelTexts.contains(u"Default value only applies to Outputs"_qs));
}

// A check cell shows a ticked box for "t", an empty box for "f" and nothing
// for an empty text.
void TestIOGrid::checkCellsPainted() {
    probe::setCellText(m_grid, 0, IOGrid::CheckColumnInvert, u"t"_qs);
    probe::setCellText(m_grid, 2, IOGrid::CheckColumnInvert, QString());
    QCoreApplication::processEvents();
    const QImage shot = m_grid->viewport()->grab().toImage();
    auto cellImage = [&](int row) {
        return shot.copy(cellOnViewport(row, IOGrid::CheckColumnInvert).adjusted(2, 2, -3, -3));
    };
    auto isPlain = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    const QImage ticked = cellImage(0);
    const QImage unticked = cellImage(1);
    const QImage empty = cellImage(2);
    QVERIFY(!isPlain(ticked));
    QVERIFY(!isPlain(unticked));
    QVERIFY(ticked != unticked);
    QVERIFY(isPlain(empty));
    // No text is drawn in a check cell: "t" and "f" in the Enabled column of
    // two rows look alike.
    QCOMPARE(shot.copy(cellOnViewport(3, 1)), shot.copy(cellOnViewport(4, 1)));
}

void TestIOGrid::cellClicks_data() {
    QTest::addColumn<bool>("keyboard"); // Space on the current cell instead of a click
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("expected");

    const int en = IOGrid::CheckColumnEnabled;
    const int inv = IOGrid::CheckColumnInvert;
    for (const bool keyboard : {false, true}) {
        const auto row = [keyboard](const char* name, int r, QList<int> columns,
                                    const QStringList& expected) {
            QTest::addRow("%s, %s", keyboard ? "Space" : "click", name)
                << keyboard << r << columns << expected;
        };
        row("switch off", 0, {en}, {u"1"_qs, u"f"_qs, {}, {}, {}});
        row("switch off and on, default stays empty", 4, {en, en},
            {u"5"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, {}});
        row("off and on after invert", 5, {inv, en, en},
            {u"6"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, {}});
        row("invert", 3, {inv}, {u"4"_qs, u"t"_qs, u"Input"_qs, u"t"_qs, u"Off"_qs});
        row("invert twice", 11, {inv, inv}, startRow(11));
        row("invert on a disabled row", 7, {en, inv}, {u"8"_qs, u"f"_qs, {}, {}, {}});
        row("invert after switching on", 2, {en, en, inv},
            {u"3"_qs, u"t"_qs, u"Input"_qs, u"t"_qs, {}});
        row("channel cell", 6, {0}, startRow(6));
        row("last row off", 11, {en}, {u"12"_qs, u"f"_qs, {}, {}, {}});
    }
}

// Each click on a check cell, or Space on it as the current cell, applies
// its rule exactly once; other rows stay.
void TestIOGrid::cellClicks() {
    QFETCH(bool, keyboard);
    QFETCH(int, row);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, expected);

    for (int column : columns) {
        if (keyboard) {
            m_grid->setFocus(Qt::TabFocusReason);
            m_grid->setCurrentCell(row, column);
            QTRY_VERIFY(m_grid->hasFocus());
            QTest::keyClick(m_grid, Qt::Key_Space);
        } else {
            click(row, column);
        }
    }
    QCOMPARE(rowTexts(row), expected);
    for (int r = 0; r < 12; ++r)
        if (r != row)
            QCOMPARE(rowTexts(r), startRow(r));
    QVERIFY(!directionList()->isVisible());
    QVERIFY(!defaultList()->isVisible());
}

// Clicks go through the window system, which turns the second press of a
// double click into a press and a double click and then reports its
// release, as it does for a real mouse.
void TestIOGrid::quickClicksEachToggle_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("doubleClick"); // else two single clicks
    const int en = IOGrid::CheckColumnEnabled;
    const int inv = IOGrid::CheckColumnInvert;
    QTest::newRow("enabled, double click") << 4 << en << true;
    QTest::newRow("enabled, two clicks") << 4 << en << false;
    QTest::newRow("invert, double click") << 5 << inv << true;
    QTest::newRow("invert, two clicks") << 5 << inv << false;
}

void TestIOGrid::quickClicksEachToggle() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, doubleClick);
    QWindow* window = m_w->form.windowHandle();
    QVERIFY(window);
    const QPoint at = m_grid->viewport()->mapTo(&m_w->form, cellOnViewport(row, column).center());
    const QString before = m_grid->cellText(row, column);

    if (doubleClick) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at, 80);
    }
    QCOMPARE(m_grid->cellText(row, column), before); // toggled twice
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QVERIFY(m_grid->cellText(row, column) != before);
}

// Pressing on one cell and releasing over another selects the pressed cell
// and clicks nothing.
void TestIOGrid::dragSelectsPressedCellOnly() {
    QWidget* vp = m_grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, cellOnViewport(0, 0).center());
    QTest::mouseMove(vp, cellOnViewport(0, IOGrid::StringColumnIO).center());
    QTest::mouseMove(vp, cellOnViewport(0, IOGrid::CheckColumnInvert).center());
    QTest::mouseRelease(vp, Qt::LeftButton, {},
                        cellOnViewport(0, IOGrid::CheckColumnInvert).center());
    QCOMPARE(m_grid->currentColumn(), 0);
    QCOMPARE(rowTexts(0), startRow(0));
    QVERIFY(!directionList()->isVisible());
}

void TestIOGrid::listOpens_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cellText"); // put into the cell first; "-" keeps it
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("selected"); // empty: no item selected

    const int io = IOGrid::StringColumnIO;
    const int def = IOGrid::StringColumnDefault;
    for (bool keys : {false, true}) {
        const char* how = keys ? "key" : "click";
        QTest::addRow("%s: direction, input", how) << 0 << io << u"-"_qs << keys << u"Input"_qs;
        QTest::addRow("%s: direction, output", how)
            << 5 << io << u"Output"_qs << keys << u"Output"_qs;
        QTest::addRow("%s: direction, last row", how) << 11 << io << u"-"_qs << keys << u"Input"_qs;
        QTest::addRow("%s: default of an input row", how)
            << 3 << def << u"-"_qs << keys << u"Off"_qs;
        QTest::addRow("%s: default, last row", how) << 11 << def << u"On"_qs << keys << u"On"_qs;
        QTest::addRow("%s: default, empty", how) << 8 << def << QString() << keys << QString();
    }
}

// Selecting a direction or default cell of an enabled row lays its list over
// the cell, shows it closed with the cell's item selected, and focuses it.
void TestIOGrid::listOpens() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, cellText);
    QFETCH(bool, keyboard);
    QFETCH(QString, selected);

    if (cellText != u"-"_qs)
        probe::setCellText(m_grid, row, column, cellText);
    const QStringList before = rowTexts(row);

    if (keyboard)
        selectByKeyboard(row, column);
    else
        click(row, column);

    QComboBox* shown = column == IOGrid::StringColumnIO ? directionList() : defaultList();
    QComboBox* other = shown == directionList() ? defaultList() : directionList();
    QVERIFY(shown->isVisible());
    QVERIFY(!other->isVisible());
    QVERIFY(!shown->view()->isVisible()); // shown closed
    QTRY_VERIFY(shown->hasFocus());
    QCOMPARE(shown->currentText(), selected);
    QCOMPARE(shown->currentIndex() < 0, selected.isEmpty());

    // Laid over the cell: the cell's top-left corner, one unit wider and
    // higher than the cell, which covers its grid lines.
    const QRect cell = cellOnViewport(row, column);
    const QPoint cellOnPage = m_grid->viewport()->mapTo(m_grid->parentWidget(), cell.topLeft());
    QCOMPARE(shown->geometry(),
             QRect(cellOnPage, QSize(m_grid->cellColumnWidth(column) + 1, 22 + 1)));
    QCOMPARE(shown->geometry().topLeft(),
             QPoint(10 + 1 + m_grid->cellRect(column, row + 1).left(), 33 + (row + 1) * 23));
    QCOMPARE(rowTexts(row), before); // opening writes nothing
}

void TestIOGrid::noListOnDisabledRow_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("direction, click") << int(IOGrid::StringColumnIO) << false;
    QTest::newRow("default, click") << int(IOGrid::StringColumnDefault) << false;
    QTest::newRow("direction, key") << int(IOGrid::StringColumnIO) << true;
    QTest::newRow("default, key") << int(IOGrid::StringColumnDefault) << true;
}

void TestIOGrid::noListOnDisabledRow() {
    QFETCH(int, column);
    QFETCH(bool, keyboard);
    const int row = 6;
    switchOff(row);
    if (keyboard) {
        click(row - 1, 0);
        QTRY_VERIFY(m_grid->hasFocus());
        QTest::keyClick(m_grid, Qt::Key_Down);
        for (int c = 0; c < column; ++c)
            QTest::keyClick(m_grid, Qt::Key_Right);
        QTest::keyClick(m_grid, Qt::Key_Space);
    } else {
        click(row, column);
    }
    QCOMPARE(m_grid->currentRow(), row);
    QCOMPARE(m_grid->currentColumn(), column);
    QVERIFY(!directionList()->isVisible());
    QVERIFY(!defaultList()->isVisible());
    QCOMPARE(rowTexts(row), (QStringList{u"7"_qs, u"f"_qs, {}, {}, {}}));
}

void TestIOGrid::chooseAndLeave_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<int>("key"); // pressed in the closed list
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QStringList>("expected");

    const int io = IOGrid::StringColumnIO;
    const int def = IOGrid::StringColumnDefault;
    QTest::newRow("Input to Output, click away")
        << 0 << io << u"Input"_qs << int(Qt::Key_Down) << Leave::ClickChannelCell
        << QStringList{u"1"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs};
    QTest::newRow("Output to Input, Tab away")
        << 4 << io << u"Output"_qs << int(Qt::Key_Up) << Leave::TabKey
        << QStringList{u"5"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, u"Off"_qs};
    QTest::newRow("Off to On, default only")
        << 11 << def << u"Off"_qs << int(Qt::Key_Down) << Leave::ClickChannelCell
        << QStringList{u"12"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, u"On"_qs};
    QTest::newRow("empty default, first item chosen")
        << 9 << def << QString() << int(Qt::Key_Down) << Leave::TabKey
        << QStringList{u"10"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, u"Off"_qs};
}

// Leaving a list writes its chosen item into the cell it was opened over,
// hides it and leaves no control focused.
void TestIOGrid::chooseAndLeave() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, cellText);
    QFETCH(int, key);
    QFETCH(Leave, leave);
    QFETCH(QStringList, expected);

    probe::setCellText(m_grid, row, column, cellText);
    click(row, column);
    QComboBox* shown = column == IOGrid::StringColumnIO ? directionList() : defaultList();
    QTRY_VERIFY(shown->hasFocus());
    if (key != Qt::Key_unknown)
        QTest::keyClick(shown, Qt::Key(key));

    if (leave == Leave::TabKey)
        QTest::keyClick(shown, Qt::Key_Tab);
    else
        click(row, IOGrid::StringColumnIOChannel);

    QCOMPARE(rowTexts(row), expected);
    QVERIFY(!shown->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), nullptr);
    for (int r = 0; r < 12; ++r)
        if (r != row)
            QCOMPARE(rowTexts(r), startRow(r));
}

// An empty default cell opens its list with nothing selected; leaving it so
// keeps the cell empty, hides the list, and the grid goes on working.
void TestIOGrid::leaveWithNothingChosen() {
    const int row = 3;
    click(row, IOGrid::CheckColumnEnabled);
    click(row, IOGrid::CheckColumnEnabled);
    QCOMPARE(m_grid->cellText(row, IOGrid::StringColumnDefault), QString());

    click(row, IOGrid::StringColumnDefault);
    QTRY_VERIFY(defaultList()->hasFocus());
    QCOMPARE(defaultList()->currentIndex(), -1);
    click(row + 1, IOGrid::StringColumnIOChannel);

    QCOMPARE(rowTexts(row), (QStringList{u"4"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, {}}));
    QVERIFY(!defaultList()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), nullptr);

    click(row, IOGrid::CheckColumnInvert);
    QCOMPARE(m_grid->cellText(row, IOGrid::CheckColumnInvert), u"t"_qs);
    click(row, IOGrid::StringColumnIO);
    QTRY_VERIFY(directionList()->hasFocus());
    QTest::keyClick(directionList(), Qt::Key_Down);
    QTest::keyClick(directionList(), Qt::Key_Tab);
    QCOMPARE(rowTexts(row), (QStringList{u"4"_qs, u"t"_qs, u"Output"_qs, u"t"_qs, {}}));
}

// The list opens as the current cell moves onto the cell: clicking the same
// cell again after leaving does not reopen it, another cell and back does.
void TestIOGrid::sameCellDoesNotReopen() {
    const int row = 2;
    click(row, IOGrid::StringColumnIO);
    QTRY_VERIFY(directionList()->hasFocus());
    QTest::keyClick(directionList(), Qt::Key_Tab);
    QVERIFY(!directionList()->isVisible());

    click(row, IOGrid::StringColumnIO);
    QVERIFY(!directionList()->isVisible());

    click(row, IOGrid::StringColumnIOChannel);
    QVERIFY(!directionList()->isVisible());
    click(row, IOGrid::StringColumnIO);
    QVERIFY(directionList()->isVisible());
    QTRY_VERIFY(directionList()->hasFocus());
}

// Clicking another list cell while a list is open writes the first cell,
// then opens the other list over the new cell.
void TestIOGrid::fromListToListWritesEachCell() {
    click(0, IOGrid::StringColumnIO);
    QTRY_VERIFY(directionList()->hasFocus());
    QTest::keyClick(directionList(), Qt::Key_Down);

    click(1, IOGrid::StringColumnDefault);
    QCOMPARE(rowTexts(0), (QStringList{u"1"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}));
    QVERIFY(!directionList()->isVisible());
    QVERIFY(defaultList()->isVisible());
    QTRY_VERIFY(defaultList()->hasFocus());
    QTest::keyClick(defaultList(), Qt::Key_Down);

    click(1, IOGrid::StringColumnIO);
    QCOMPARE(rowTexts(1), (QStringList{u"2"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, u"On"_qs}));
    QCOMPARE(rowTexts(0), (QStringList{u"1"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}));
    QVERIFY(!defaultList()->isVisible());
    QTRY_VERIFY(directionList()->hasFocus());
    QCOMPARE(directionList()->currentText(), u"Input"_qs);
}

// Opening the list's drop-down and picking an item with the mouse keeps the
// list over the cell; the cell is written when the list is left.
void TestIOGrid::pickFromDropDown() {
    click(7, IOGrid::StringColumnIO);
    QComboBox* box = directionList();
    QTRY_VERIFY(box->hasFocus());

    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    QVERIFY(box->isVisible());
    QCOMPARE(m_grid->cellText(7, IOGrid::StringColumnIO), u"Input"_qs);

    QWidget* items = box->view()->viewport();
    const QRect output = box->view()->visualRect(box->model()->index(1, 0));
    // The drop-down takes a release as a choice only once the opening click is
    // past, and picks the item under the pointer.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(items, output.center());
    QTest::mouseClick(items, Qt::LeftButton, {}, output.center());
    QTRY_VERIFY(!box->view()->isVisible());
    QVERIFY(box->isVisible());
    QCOMPARE(box->currentText(), u"Output"_qs);
    QTRY_VERIFY(box->hasFocus());

    click(0, IOGrid::StringColumnIOChannel);
    QCOMPARE(rowTexts(7), (QStringList{u"8"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}));
    QVERIFY(!box->isVisible());
}

// Turning to another page while a list is open leaves the list: the cell is
// written and the list is gone when the page is shown again.
void TestIOGrid::pageChangeLeavesList() {
    click(0, IOGrid::StringColumnIO);
    QTRY_VERIFY(directionList()->hasFocus());
    QTest::keyClick(directionList(), Qt::Key_Down);

    QTabBar* bar = m_w->form.tabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QVERIFY(!m_grid->isVisible());
    QCOMPARE(rowTexts(0), (QStringList{u"1"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QVERIFY(m_grid->isVisible());
    QVERIFY(!directionList()->isVisible());
}

void TestIOGrid::keyboard_data() {
    QTest::addColumn<int>("row"); // the current cell to start from, the grid focused
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("current");       // (column, row) after
    QTest::addColumn<QStringList>("rowAfter"); // the start row's cells after
    QTest::addColumn<Focus>("focus");

    const int en = IOGrid::CheckColumnEnabled;
    const int io = IOGrid::StringColumnIO;
    const int inv = IOGrid::CheckColumnInvert;
    const int def = IOGrid::StringColumnDefault;
    const int altDown = QKeyCombination(Qt::AltModifier, Qt::Key_Down).toCombined();
    const auto row = [](const char* name, int r, int c, QList<int> keys, QPoint current,
                        QStringList after, Focus focus) {
        QTest::newRow(name) << r << c << keys << current << after << focus;
    };
    const QStringList start1 = startRow(1);
    row("right across the row, no list", 1, 0,
        {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, {def, 1}, start1,
        Focus::Grid);
    row("down the direction column", 1, io, {Qt::Key_Down, Qt::Key_Down}, {io, 3}, start1,
        Focus::Grid);
    row("left and up from a default cell", 1, def, {Qt::Key_Left, Qt::Key_Up}, {inv, 0}, start1,
        Focus::Grid);
    row("Space switches off", 1, en, {Qt::Key_Space}, {en, 1}, {u"2"_qs, u"f"_qs, {}, {}, {}},
        Focus::Grid);
    row("Space inverts", 1, inv, {Qt::Key_Space}, {inv, 1},
        {u"2"_qs, u"t"_qs, u"Input"_qs, u"t"_qs, u"Off"_qs}, Focus::Grid);
    row("Space opens the direction list", 1, io, {Qt::Key_Space}, {io, 1}, start1,
        Focus::DirectionList);
    row("Return opens the default list", 1, def, {Qt::Key_Return}, {def, 1}, start1,
        Focus::DefaultList);
    row("Alt+Down opens the direction list", 1, io, {altDown}, {io, 1}, start1,
        Focus::DirectionList);
    row("Down and Return take the choice", 1, io, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return},
        {io, 1}, {u"2"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}, Focus::Grid);
    row("Down and Tab take the choice", 1, def, {Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab},
        {def, 1}, {u"2"_qs, u"t"_qs, u"Input"_qs, u"f"_qs, u"On"_qs}, Focus::Grid);
    row("Escape keeps the value", 1, io, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Escape}, {io, 1},
        start1, Focus::Grid);
    row("arrows move on after a list", 1, io,
        {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Right}, {inv, 2},
        {u"2"_qs, u"t"_qs, u"Output"_qs, u"f"_qs, u"Off"_qs}, Focus::Grid);
    row("no list on a disabled row", 1, en, {Qt::Key_Space, Qt::Key_Right, Qt::Key_Space}, {io, 1},
        {u"2"_qs, u"f"_qs, {}, {}, {}}, Focus::Grid);
    row("Tab leaves the grid", 1, io, {Qt::Key_Tab}, {io, 1}, start1, Focus::Elsewhere);
}

// The keyboard moves from cell to cell, clicks a check cell with Space, and
// opens a list only when asked; a list closed by its keys gives the focus
// back to the grid on its cell.
void TestIOGrid::keyboard() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, current);
    QFETCH(QStringList, rowAfter);
    QFETCH(Focus, focus);

    m_grid->setFocus(Qt::TabFocusReason);
    m_grid->setCurrentCell(row, column);
    QTRY_VERIFY(m_grid->hasFocus());
    for (const int key : keys) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }

    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), current);
    QCOMPARE(rowTexts(row), rowAfter);
    switch (focus) {
    case Focus::Grid:
        QTRY_VERIFY(m_grid->hasFocus());
        QVERIFY(!directionList()->isVisible());
        QVERIFY(!defaultList()->isVisible());
        break;
    case Focus::DirectionList:
    case Focus::DefaultList: {
        QComboBox* shown = focus == Focus::DirectionList ? directionList() : defaultList();
        QTRY_VERIFY(shown->hasFocus());
        QVERIFY(!shown->view()->isVisible()); // shown closed
        QCOMPARE(shown->accessibleName(), m_grid->cellName(current.y(), current.x()));
        break;
    }
    case Focus::Elsewhere:
        QTRY_VERIFY(QApplication::focusWidget() && !m_grid->hasFocus());
        QVERIFY(!directionList()->hasFocus() && !defaultList()->hasFocus());
        break;
    }
}

void TestIOGrid::keyboardFocusReported_data() {
    QTest::addColumn<int>("row"); // the current cell to start from, the grid focused
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("current"); // (column, row) after
    QTest::addColumn<QString>("name");   // of the cell reported last

    const int ctrl = Qt::ControlModifier;
    const auto row = [](const char* name, int r, int c, QList<int> keys, QPoint current,
                        const QString& cellName) {
        QTest::newRow(name) << r << c << keys << current << cellName;
    };
    row("Ctrl+Home, down twice, right", 6, 3,
        {ctrl | Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}, {1, 2},
        u"Channel 3 enabled"_qs);
    row("right along channel 3", 2, 1, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, {4, 2},
        u"Channel 3 default"_qs);
    row("up and left", 2, 2, {Qt::Key_Up, Qt::Key_Left}, {1, 1}, u"Channel 2 enabled"_qs);
    row("Ctrl+End", 0, 0, {ctrl | Qt::Key_End}, {4, 11}, u"Channel 12 default"_qs);
    row("Ctrl+End, up", 0, 0, {ctrl | Qt::Key_End, Qt::Key_Up}, {4, 10},
        u"Channel 11 default"_qs);
    row("Home on the last row", 11, 3, {Qt::Key_Home}, {0, 11}, u"12"_qs);
    row("End on channel 10", 9, 0, {Qt::Key_End}, {4, 9}, u"Channel 10 default"_qs);
    row("down the direction column to the end", 8, 2,
        {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {2, 11}, u"Channel 12 direction"_qs);
    row("PageDown", 1, 3, {Qt::Key_PageDown}, {3, 11}, u"Channel 12 inverted"_qs);
    row("PageUp", 10, 2, {Qt::Key_PageUp}, {2, 0}, u"Channel 1 direction"_qs);
    row("Ctrl+Home", 11, 4, {ctrl | Qt::Key_Home}, {0, 0}, u"1"_qs);
}

// The cell that assistive technology is told has the focus is the current
// cell, after every key that moves it, on every row and column.
void TestIOGrid::keyboardFocusReported() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, current);
    QFETCH(QString, name);

    const ScreenReaderOn screenReader(recordFocus);
    QVERIFY(screenReader.isOn());
    const auto deaf = qScopeGuard([] { g_listening = false; });
    m_grid->setFocus(Qt::TabFocusReason);
    m_grid->setCurrentCell(row, column);
    QTRY_VERIFY(m_grid->hasFocus());
    g_listening = true;
    for (const int key : keys) {
        g_focused.clear();
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(m_grid, combination.key(), combination.keyboardModifiers());
        const QPoint now(m_grid->currentColumn(), m_grid->currentRow());
        QVERIFY2(!g_focused.isEmpty(), "a key moved the current cell without a focus event");
        QCOMPARE(g_focused.last(), now);
    }
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), current);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(m_grid);
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), name);
}

void TestIOGrid::cellAccessibility_data() {
    QTest::addColumn<QStringList>("cells"); // "grid:r,c=text" put in first
    QTest::addColumn<int>("row");           // -1: the header
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("checked"); // -1 not checkable, else 0 or 1
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    const QStringList disabled3{u"grid:2,1=f"_qs, u"grid:2,2="_qs, u"grid:2,3="_qs,
                                u"grid:2,4="_qs};
    const QStringList output6{u"grid:5,2=Output"_qs, u"grid:5,3=t"_qs, u"grid:5,4=On"_qs};
    const int cell = QAccessible::ComboBox; // a direction or default cell: it opens a list
    const int box = QAccessible::CheckBox;   // a check cell
    const auto row = [](const char* name, const QStringList& cells, int r, int c,
                        const QString& accessibleName, int role, int checked, const QString& value,
                        const QString& description) {
        QTest::newRow(name) << cells << r << c << accessibleName << role << checked << value
                            << description;
    };
    row("enabled, ticked", {}, 0, 1, u"Channel 1 enabled"_qs, box, 1, {}, {});
    row("enabled, empty", disabled3, 2, 1, u"Channel 3 enabled"_qs, box, 0, {}, {});
    row("inverted", output6, 5, 3, u"Channel 6 inverted"_qs, box, 1, {}, {});
    row("inverted, disabled row", disabled3, 2, 3, u"Channel 3 inverted"_qs, box, 0, {},
        u"Not used while channel 3 is disabled"_qs);
    row("direction", {}, 0, 2, u"Channel 1 direction"_qs, cell, -1, u"Input"_qs, {});
    row("direction, output", output6, 5, 2, u"Channel 6 direction"_qs, cell, -1, u"Output"_qs,
        {});
    row("direction, disabled row", disabled3, 2, 2, u"Channel 3 direction"_qs, cell, -1, {},
        u"Not used while channel 3 is disabled"_qs);
    row("default of an output", output6, 5, 4, u"Channel 6 default"_qs, cell, -1, u"On"_qs,
        {});
    row("default of an input", {}, 11, 4, u"Channel 12 default"_qs, cell, -1, u"Off"_qs,
        u"Used only when channel 12 is an output"_qs);
    // An empty default cell (Open leaves it so on an input row) says what
    // Save writes for it.
    row("default, disabled row", disabled3, 2, 4, u"Channel 3 default"_qs, cell, -1,
        u"Empty, saved as Off"_qs, u"Not used while channel 3 is disabled"_qs);
    row("default, empty on an input row", {u"grid:3,4="_qs}, 3, 4, u"Channel 4 default"_qs, cell,
        -1, u"Empty, saved as Off"_qs, u"Used only when channel 4 is an output"_qs);
    row("default, empty on an output row", {u"grid:5,2=Output"_qs, u"grid:5,4="_qs}, 5, 4,
        u"Channel 6 default"_qs, cell, -1, u"Empty, saved as Off"_qs, {});
    row("channel", {}, 6, 0, u"7"_qs, int(QAccessible::Cell), -1, {}, {});
    row("header", {}, -1, 2, u"Input/Output"_qs, int(QAccessible::ColumnHeader), -1, {}, {});
}

// Each cell stands alone for a screen reader: its name says which channel
// and setting it is, a check cell says whether it is ticked, a direction or
// default cell gives its value and says when it does not apply.
void TestIOGrid::cellAccessibility() {
    QFETCH(QStringList, cells);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(int, checked);
    QFETCH(QString, value);
    QFETCH(QString, description);
    for (const QString& entry : cells)
        QVERIFY(probe::set(m_w->form, entry));

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(m_grid);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QAccessibleInterface* iface = cellInterface(row, column);
    QVERIFY(iface);
    QCOMPARE(iface->parent(), grid);
    QCOMPARE(grid->child(grid->indexOfChild(iface)), iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->state().checkable, checked >= 0);
    QCOMPARE(iface->state().checked, checked == 1);
    QCOMPARE(iface->text(QAccessible::Value), value);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // On screen an empty default cell stays empty; its hint says the same.
    if (row >= 0 && column == IOGrid::StringColumnDefault &&
        m_grid->cellText(row, column).isEmpty())
        QCOMPARE(m_grid->item(row, column)->toolTip(), value);
    if (row >= 0) {
        QCOMPARE(iface->tableCellInterface()->rowIndex(), row);
        QCOMPARE(iface->tableCellInterface()->columnIndex(), column);
        QCOMPARE(grid->childAt(iface->rect().center().x(), iface->rect().center().y()), iface);
    }
}

// A cell's action does what a click does: a check cell toggles, a direction
// cell opens its list, named after its cell, which Escape closes.
void TestIOGrid::cellActions() {
    QAccessibleInterface* enabled = cellInterface(3, IOGrid::CheckColumnEnabled);
    QVERIFY(enabled && enabled->actionInterface());
    QVERIFY(enabled->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    enabled->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(rowTexts(3), (QStringList{u"4"_qs, u"f"_qs, {}, {}, {}}));
    QVERIFY(!enabled->state().checked);

    QAccessibleInterface* direction = cellInterface(1, IOGrid::StringColumnIO);
    QVERIFY(direction && direction->actionInterface());
    direction->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(directionList()->hasFocus());
    QCOMPARE(QAccessible::queryAccessibleInterface(directionList())->text(QAccessible::Name),
             u"Channel 2 direction"_qs);
    QTest::keyClick(directionList(), Qt::Key_Escape);
    QTRY_VERIFY(m_grid->hasFocus());
    QCOMPARE(rowTexts(1), startRow(1));
}

void TestIOGrid::changesAreAnnounced_data() {
    QTest::addColumn<QString>("how"); // "click", "Space" or "Open"
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("changed"); // names whose state or value changes
    const int en = IOGrid::CheckColumnEnabled;
    const int inv = IOGrid::CheckColumnInvert;
    const QStringList switchedOff{u"Channel 2 enabled"_qs, u"Channel 2 direction"_qs,
                                  u"Channel 2 inverted"_qs, u"Channel 2 default"_qs};
    QTest::newRow("click, enabled") << u"click"_qs << 1 << en << switchedOff;
    QTest::newRow("Space, enabled") << u"Space"_qs << 1 << en << switchedOff;
    QTest::newRow("Space, invert")
        << u"Space"_qs << 1 << inv << QStringList{u"Channel 2 inverted"_qs};
    QTest::newRow("list, direction")
        << u"list"_qs << 1 << int(IOGrid::StringColumnIO) << QStringList{u"Channel 2 direction"_qs};
    // After the factory file an input's default is already empty.
    QTest::newRow("Open") << u"Open"_qs << 1 << en << switchedOff.mid(0, 3);
}

// A change of a cell, by a click, Space, a list or Open, raises the cell's
// state-change event (a check cell) or value-change event.
void TestIOGrid::changesAreAnnounced() {
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, changed);

    // Open: the factory file first (which empties each input's default),
    // then the same with channel row + 1 disabled.
    QTemporaryDir dir;
    const auto open = [&](const QByteArray& bytes) {
        const QString file = dir.filePath(u"settings.cfg"_qs);
        QVERIFY(probe::writeBytes(file, bytes));
        m_w->dialogs.answerNextFileDialog(file);
        m_w->form.openSettings();
    };
    if (how == u"Open")
        open(probe::defaultFile());

    std::optional<ScreenReaderOn> screenReader(std::in_place, recordEvent);
    QVERIFY(screenReader->isOn());
    g_events.clear();
    g_listening = true;
    if (how == u"click") {
        click(row, column);
    } else if (how == u"Space") {
        m_grid->setFocus(Qt::TabFocusReason);
        m_grid->setCurrentCell(row, column);
        QTRY_VERIFY(m_grid->hasFocus());
        QTest::keyClick(m_grid, Qt::Key_Space);
    } else if (how == u"list") {
        click(row, column);
        QTRY_VERIFY(QApplication::focusWidget() == directionList());
        QTest::keyClick(directionList(), Qt::Key_Down);
        QTest::keyClick(directionList(), Qt::Key_Return);
    } else {
        open(probe::withLines(probe::defaultFile(), {u"%1Dig_Enabled=0"_qs.arg(row)}));
    }
    g_listening = false;
    screenReader.reset();

    QStringList announced;
    for (const auto& [type, name] : std::as_const(g_events)) {
        // Open changes other controls too: only the grid's cells count here.
        if ((type == QAccessible::StateChanged || type == QAccessible::ValueChanged) &&
            name.startsWith(u"Channel "_qs) && !announced.contains(name))
            announced << name;
    }
    announced.sort();
    changed.sort();
    QCOMPARE(announced, changed);
}

void TestIOGrid::render() {
    const QString dir = QString::fromLocal8Bit(qgetenv("ZOL_SHOT_DIR"));
    if (dir.isEmpty())
        QSKIP("set ZOL_SHOT_DIR to write pictures of the window");
    QVERIFY(m_w->form.grab().save(dir + u"/dio-start.png"_qs));
    click(1, IOGrid::CheckColumnEnabled);
    click(2, IOGrid::CheckColumnInvert);
    probe::setCellText(m_grid, 3, IOGrid::StringColumnIO, u"Output"_qs);
    click(3, IOGrid::StringColumnIO);
    QVERIFY(m_w->form.grab().save(dir + u"/dio-list.png"_qs));
}

QTEST_MAIN(TestIOGrid)
#include "tst_iogrid.moc"
