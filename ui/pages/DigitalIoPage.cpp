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
    // Each item carries the cell value it stands for.
    using V = IOGrid::CellValue;
    direction->addItem(IOGrid::inputText(), int(V::Clear));
    direction->addItem(IOGrid::outputText(), int(V::Set));
    deflt->addItem(IOGrid::offText(), int(V::Clear));
    deflt->addItem(IOGrid::onText(), int(V::Set));

    // Every channel starts as an enabled input, not inverted, default off.
    IOGrid* grid = m_ui->StringGridIOConfig;
    grid->setRowCount(kChannelCount);
    for (int r = 0; r < kChannelCount; ++r) {
        grid->setChannelText(r, QString::number(r + 1));
        grid->setCell(r, IOGrid::CheckColumnEnabled, V::Set);
        grid->setCell(r, IOGrid::StringColumnIO, V::Clear);
        grid->setCell(r, IOGrid::CheckColumnInvert, V::Clear);
        grid->setCell(r, IOGrid::StringColumnDefault, V::Clear);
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
    using V = IOGrid::CellValue;
    const auto enabled = [&] { return grid->cell(row, IOGrid::CheckColumnEnabled) != V::Clear; };

    if (column == IOGrid::CheckColumnEnabled) {
        if (enabled()) {
            // Switched off: the channel's settings are cleared.
            grid->setCell(row, IOGrid::CheckColumnEnabled, V::Clear);
            for (int c = IOGrid::StringColumnIO; c < IOGrid::ColumnCount; ++c)
                grid->setCell(row, c, V::None);
        } else {
            // Switched on as a plain input; the default stays empty.
            grid->setCell(row, IOGrid::CheckColumnEnabled, V::Set);
            grid->setCell(row, IOGrid::StringColumnIO, V::Clear);
            grid->setCell(row, IOGrid::CheckColumnInvert, V::Clear);
        }
    }

    if (enabled() && column == IOGrid::CheckColumnInvert) {
        // An empty box is ticked; a ticked one, or none, becomes empty.
        const bool tick = grid->cell(row, IOGrid::CheckColumnInvert) == V::Clear;
        grid->setCell(row, IOGrid::CheckColumnInvert, tick ? V::Set : V::Clear);
    }
}

void DigitalIoPage::selectCell(int row, int column) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (grid->cell(row, IOGrid::CheckColumnEnabled) == IOGrid::CellValue::Clear)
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

    // A cell of no value selects nothing.
    list->setCurrentIndex(list->findData(int(grid->cell(row, column))));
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
        grid->setCell(row, grid->currentColumn(), IOGrid::CellValue(list->currentData().toInt()));
    list->hide();
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window())
        focused->clearFocus();
}
