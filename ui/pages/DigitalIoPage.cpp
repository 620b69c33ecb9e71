#include "DigitalIoPage.h"

#include "IOGrid.h"
#include "InCellList.h"
#include "ScreenReaderLabel.h"
#include "SettingsBinding.h"
#include "ui_DigitalIoPage.h"

#include <QApplication>

namespace {

constexpr int kChannelCount = 12;

} // namespace

DigitalIoPage::DigitalIoPage(QWidget* parent) : SettingsPage(parent) {}

DigitalIoPage::~DigitalIoPage() = default;

IOGrid* DigitalIoPage::grid() {
    ensureCreated();
    return m_ui->StringGridIOConfig;
}

void DigitalIoPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::DigitalIoPage>();
    m_ui->setupUi(this);
    // The in-cell lists start hidden. They have no caption of their own
    // beside them, so screen readers are given one.
    m_ui->ComboBoxIODirection->hide();
    m_ui->ComboBoxDefault->hide();
    addScreenReaderLabel(m_ui->ComboBoxIODirection);
    addScreenReaderLabel(m_ui->ComboBoxDefault);

    IOGrid* grid = m_ui->StringGridIOConfig;
    // A click is reported on release over the pressed cell; a press that moves
    // the current cell has already been reported as a selection by then.
    connect(grid, &QTableWidget::cellClicked, this, &DigitalIoPage::clickCell);
    // The second press of a double click is reported as a double click, and
    // its release as no click at all: it counts as the click it is, so that
    // a check cell toggles on every click however fast they come.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &DigitalIoPage::clickCell);
    // Space on a check cell is the keyboard's click.
    connect(grid, &IOGrid::checkCellKeyPressed, this, &DigitalIoPage::clickCell);
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                if (row < 0 || column < 0 || (row == previousRow && column == previousColumn))
                    return;
                selectCell(row, column);
            });
    connect(m_ui->ComboBoxIODirection, &InCellList::exited, this,
            [this] { leaveList(m_ui->ComboBoxIODirection); });
    connect(m_ui->ComboBoxDefault, &InCellList::exited, this,
            [this] { leaveList(m_ui->ComboBoxDefault); });

    fillGrid();
    binding.bindDigitalRows(grid);
}

void DigitalIoPage::fillGrid() {
    QComboBox* direction = m_ui->ComboBoxIODirection;
    QComboBox* deflt = m_ui->ComboBoxDefault;
    direction->clear();
    deflt->clear();
    direction->addItems({IOGrid::inputText(), IOGrid::outputText()});
    deflt->addItems({IOGrid::offText(), IOGrid::onText()});

    IOGrid* grid = m_ui->StringGridIOConfig;
    grid->setRowCount(kChannelCount);
    for (int r = 0; r < kChannelCount; ++r) {
        grid->setCellText(r, IOGrid::StringColumnIOChannel, QString::number(r + 1));
        grid->setCellText(r, IOGrid::CheckColumnEnabled, IOGrid::tickedText());
        grid->setCellText(r, IOGrid::StringColumnIO, IOGrid::inputText());
        grid->setCellText(r, IOGrid::CheckColumnInvert, IOGrid::untickedText());
        grid->setCellText(r, IOGrid::StringColumnDefault, IOGrid::offText());
    }

    // The rows share one height with the in-cell lists.
    grid->setCellRowHeight(direction->height());
    int width = 0;
    for (int c = 0; c < IOGrid::ColumnCount; ++c)
        width += grid->cellColumnWidth(c);
    grid->resize(width + 10, (grid->cellRowHeight() + 3) * grid->rowCount());
}

void DigitalIoPage::clickCell(int row, int column) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (row < 0 || row >= grid->rowCount())
        return;
    const QString unticked = IOGrid::untickedText();

    if (column == IOGrid::CheckColumnEnabled) {
        if (grid->cellText(row, IOGrid::CheckColumnEnabled) != unticked) {
            // Switched off: the channel's settings are cleared.
            grid->setCellText(row, IOGrid::CheckColumnEnabled, unticked);
            for (int c = IOGrid::StringColumnIO; c < IOGrid::ColumnCount; ++c)
                grid->setCellText(row, c, QString());
        } else {
            // Switched on as a plain input; the default stays empty.
            grid->setCellText(row, IOGrid::CheckColumnEnabled, IOGrid::tickedText());
            grid->setCellText(row, IOGrid::StringColumnIO, IOGrid::inputText());
            grid->setCellText(row, IOGrid::CheckColumnInvert, unticked);
        }
    }

    if (grid->cellText(row, IOGrid::CheckColumnEnabled) != unticked &&
        column == IOGrid::CheckColumnInvert) {
        const bool inverted = grid->cellText(row, IOGrid::CheckColumnInvert) == unticked;
        grid->setCellText(row, IOGrid::CheckColumnInvert,
                          inverted ? IOGrid::tickedText() : unticked);
    }
}

void DigitalIoPage::selectCell(int row, int column) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (grid->cellText(row, IOGrid::CheckColumnEnabled) == IOGrid::untickedText())
        return;

    QComboBox* list = nullptr;
    if (column == IOGrid::StringColumnIO)
        list = m_ui->ComboBoxIODirection;
    else if (column == IOGrid::StringColumnDefault)
        list = m_ui->ComboBoxDefault;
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

// Leaving an in-cell list writes its chosen item into the grid's current
// cell, hides the list and leaves no control of the window focused. With no
// item chosen (the cell matched none when the list opened) the cell keeps its
// text.
void DigitalIoPage::leaveList(InCellList* list) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    const int row = grid->currentRow();
    if (row < 0)
        return;
    if (list->currentIndex() >= 0)
        grid->setCellText(row, grid->currentColumn(), list->currentText());
    list->hide();
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window())
        focused->clearFocus();
}
