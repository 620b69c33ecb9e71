// The digital I/O grid editor of the main window: the grid's set-up, the
// check-cell clicks and the two in-cell lists.
#include "Main.h"

#include "IOGrid.h"
#include "InCellList.h"
#include "ui_DigitalIOPage.h"

#include <QApplication>

namespace {

const QString kTicked = QStringLiteral("t");
const QString kUnticked = QStringLiteral("f");
const QString kInput = QStringLiteral("Input");

constexpr int kChannelCount = 12;

// Leaving an in-cell list writes its chosen item into the grid's current
// cell, hides the list and leaves no control of the window focused. With no
// item chosen (the cell matched none when the list opened) the cell keeps its
// text.
void leaveInCellList(QWidget* window, IOGrid* grid, QComboBox* list) {
    const int row = grid->currentRow();
    if (row < 0)
        return;
    if (list->currentIndex() >= 0)
        grid->setCellText(row, grid->currentColumn(), list->currentText());
    list->hide();
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window)
        focused->clearFocus();
}

} // namespace

void TFormMain::setupGridEditor() {
    uiDIO->ComboBoxIODirection->hide();
    uiDIO->ComboBoxDefault->hide();

    IOGrid* grid = uiDIO->StringGridIOConfig;
    // A click is reported on release over the pressed cell; a press that moves
    // the current cell has already been reported as a selection by then.
    connect(grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGridIOConfigCellClick(column, row); });
    // The second press of a double click is reported as a double click, and
    // its release as no click at all: it counts as the click it is, so that
    // a check cell toggles on every click however fast they come.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { StringGridIOConfigCellClick(column, row); });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                if (row < 0 || column < 0 || (row == previousRow && column == previousColumn))
                    return;
                StringGridIOConfigSelectCell(column, row);
            });
    connect(uiDIO->ComboBoxIODirection, &InCellList::exited, this,
            &TFormMain::ComboBoxIODirectionExit);
    connect(uiDIO->ComboBoxDefault, &InCellList::exited, this, &TFormMain::ComboBoxDefaultExit);
}

void TFormMain::fillGrid() {
    QComboBox* direction = uiDIO->ComboBoxIODirection;
    QComboBox* deflt = uiDIO->ComboBoxDefault;
    direction->clear();
    deflt->clear();
    direction->addItems({kInput, QStringLiteral("Output")});
    deflt->addItems({QStringLiteral("Off"), QStringLiteral("On")});

    IOGrid* grid = uiDIO->StringGridIOConfig;
    grid->setRowCount(kChannelCount);
    for (int r = 0; r < kChannelCount; ++r) {
        grid->setCellText(r, IOGrid::StringColumnIOChannel, QString::number(r + 1));
        grid->setCellText(r, IOGrid::CheckColumnEnabled, kTicked);
        grid->setCellText(r, IOGrid::StringColumnIO, kInput);
        grid->setCellText(r, IOGrid::CheckColumnInvert, kUnticked);
        grid->setCellText(r, IOGrid::StringColumnDefault, QStringLiteral("Off"));
    }

    // The rows share one height with the in-cell lists.
    grid->setCellRowHeight(direction->height());
    int width = 0;
    for (int c = 0; c < IOGrid::ColumnCount; ++c)
        width += grid->cellColumnWidth(c);
    grid->resize(width + 10, (grid->cellRowHeight() + 3) * grid->rowCount());
}

void TFormMain::StringGridIOConfigCellClick(int column, int row) {
    IOGrid* grid = uiDIO->StringGridIOConfig;
    if (row < 0 || row >= grid->rowCount())
        return;

    if (column == IOGrid::CheckColumnEnabled) {
        if (grid->cellText(row, IOGrid::CheckColumnEnabled) != kUnticked) {
            // Switched off: the channel's settings are cleared.
            grid->setCellText(row, IOGrid::CheckColumnEnabled, kUnticked);
            for (int c = IOGrid::StringColumnIO; c < IOGrid::ColumnCount; ++c)
                grid->setCellText(row, c, QString());
        } else {
            // Switched on as a plain input; the default stays empty.
            grid->setCellText(row, IOGrid::CheckColumnEnabled, kTicked);
            grid->setCellText(row, IOGrid::StringColumnIO, kInput);
            grid->setCellText(row, IOGrid::CheckColumnInvert, kUnticked);
        }
    }

    if (grid->cellText(row, IOGrid::CheckColumnEnabled) != kUnticked &&
        column == IOGrid::CheckColumnInvert) {
        const bool inverted = grid->cellText(row, IOGrid::CheckColumnInvert) == kUnticked;
        grid->setCellText(row, IOGrid::CheckColumnInvert, inverted ? kTicked : kUnticked);
    }
}

void TFormMain::StringGridIOConfigSelectCell(int column, int row) {
    IOGrid* grid = uiDIO->StringGridIOConfig;
    if (grid->cellText(row, IOGrid::CheckColumnEnabled) == kUnticked)
        return;

    QComboBox* list = nullptr;
    if (column == IOGrid::StringColumnIO)
        list = uiDIO->ComboBoxIODirection;
    else if (column == IOGrid::StringColumnDefault)
        list = uiDIO->ComboBoxDefault;
    else
        return;

    // The place comes from the row below, the size from the cell itself: the
    // header band is one row pitch high, so this covers the selected cell.
    const QRect below = grid->cellRect(column, row + 1);
    const QRect cell = grid->cellRect(column, row);
    list->setGeometry(below.left() + grid->x() + 1, below.top() + grid->y(), cell.width() + 1,
                      cell.height() + 1);

    // Fixed-string matching ignores letter case; an empty cell selects nothing.
    list->setCurrentIndex(list->findText(grid->cellText(row, column), Qt::MatchFixedString));
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
}

void TFormMain::ComboBoxIODirectionExit() {
    leaveInCellList(this, uiDIO->StringGridIOConfig, uiDIO->ComboBoxIODirection);
}

void TFormMain::ComboBoxDefaultExit() {
    leaveInCellList(this, uiDIO->StringGridIOConfig, uiDIO->ComboBoxDefault);
}
