#include "DigitalIoPage.h"

#include "AccessibleInterfaces.h"
#include "IOGrid.h"
#include "InCellList.h"
#include "ScreenReaderLabel.h"
#include "SettingsBinding.h"
#include "ui_DigitalIoPage.h"

#include <QApplication>

IOGrid* DigitalIoPage::grid() {
    ensureCreated();
    return m_ui->StringGridIOConfig;
}

void DigitalIoPage::createControls(zol::SettingsBinding& binding) {
    m_ui = makeForm<Ui::DigitalIoPage>();
    // The in-cell lists start hidden; each is named after its cell while
    // it is open. They have no caption of their own beside them, so screen
    // readers that go by a list's label are given one.
    m_ui->ComboBoxIODirection->hide();
    m_ui->ComboBoxDefault->hide();
    addScreenReaderLabel(m_ui->ComboBoxIODirection);
    addScreenReaderLabel(m_ui->ComboBoxDefault);
    describeByNote(m_ui->ComboBoxDefault, m_ui->LabelDefaultOutputs);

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
    // A press that moves the current cell onto a direction or default cell
    // opens its list; the arrow keys only move.
    connect(grid, &IOGrid::cellSelectedByMouse, this,
            [this](int row, int column) { openList(row, column, false); });
    connect(grid, &IOGrid::listCellKeyPressed, this,
            [this](int row, int column) { openList(row, column, true); });
    for (InCellList* list : {m_ui->ComboBoxIODirection, m_ui->ComboBoxDefault}) {
        connect(list, &InCellList::exited, this, [this, list] { leaveList(list); });
        connect(list, &InCellList::closedByKey, this,
                [this, list](bool take) { closeListByKey(list, take); });
    }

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

    // The cells' start values are the factory settings, which the binding
    // puts in.
    IOGrid* grid = m_ui->StringGridIOConfig;
    grid->setRowCount(zol::kDigitalChannels);
    for (int r = 0; r < zol::kDigitalChannels; ++r)
        grid->setChannelText(r, QString::number(r + 1));

    // The rows share one height with the in-cell lists.
    grid->setCellRowHeight(direction->height());
    int width = 0;
    for (int c = 0; c < IOGrid::ColumnCount; ++c)
        width += grid->cellColumnWidth(c);
    grid->resize(width + 10, (grid->cellRowHeight() + 3) * grid->rowCount());
}

void DigitalIoPage::clickCell(int row, int column) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (row < 0 || row >= grid->rowCount() || !IOGrid::isCheckColumn(column))
        return;
    const zol::DigitalFlag flag = *IOGrid::columnFlag(column);
    grid->setRow(row, zol::editDigitalRow(grid->row(row), {zol::DigitalEdit::Click, flag}));
}

void DigitalIoPage::openList(int row, int column, bool byKeyboard) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (grid->cell(row, IOGrid::CheckColumnEnabled) == IOGrid::CellValue::Clear)
        return;

    InCellList* list = nullptr;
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
    list->setAccessibleName(grid->cellName(row, column));
    list->setOpenedByKeyboard(byKeyboard);
    list->show();
    list->raise();
    list->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void DigitalIoPage::takeChoice(InCellList* list) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    const int row = grid->currentRow();
    const std::optional<zol::DigitalFlag> flag = IOGrid::columnFlag(grid->currentColumn());
    if (row >= 0 && flag && list->currentIndex() >= 0) {
        const bool set = IOGrid::CellValue(list->currentData().toInt()) == IOGrid::CellValue::Set;
        grid->setRow(row,
                     zol::editDigitalRow(grid->row(row), {zol::DigitalEdit::Choose, *flag, set}));
    }
}

// Leaving an in-cell list writes its chosen item into the grid's current
// cell and hides the list. With no item chosen (the cell matched none when
// the list opened) the cell keeps its text. A list the mouse opened leaves
// no control of the window focused; one the keyboard opened leaves the focus
// where the user put it.
void DigitalIoPage::leaveList(InCellList* list) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (grid->currentRow() < 0)
        return;
    takeChoice(list);
    list->hide();
    if (list->openedByKeyboard())
        return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window())
        focused->clearFocus();
}

void DigitalIoPage::closeListByKey(InCellList* list, bool take) {
    IOGrid* grid = m_ui->StringGridIOConfig;
    if (take)
        takeChoice(list);
    grid->setFocus(Qt::OtherFocusReason);
    list->hide();
}
