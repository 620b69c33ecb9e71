#include "IOGridAccessible.h"

#include "AccessibleInterfaces.h"
#include "IOGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

namespace {

// A cell of the grid; on row -1 a column header, on column -1 the hidden
// row header of a row (and on both the corner), which exist only so that the
// children are counted as the item view counts them (see GridAccessible).
//
// Qt 6.4's own cell (QAccessibleTableCell) falls short here: it is a plain
// cell whatever it shows, its bridge on Linux drops a cell's checkable
// state, its Toggle action only selects it, it has no value, and the bridge
// drops the value-change event of anything with neither a value interface
// nor the role of a list. So a check cell is a check box, and a direction
// or default cell, which opens a list, is a list (its value is also its text,
// which screen readers read as a closed list's item).
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface,
                             public ReadOnlyTextInterface {
public:
    CellAccessible(IOGrid* grid, int row, int column)
        : m_grid(grid), m_row(row), m_column(column) {}

    int row() const { return m_row; }
    int column() const { return m_column; }

    bool isValid() const override {
        return m_grid && m_row < m_grid->rowCount() && m_column < m_grid->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (m_row < 0)
            return t == QAccessible::Name ? IOGrid::headerText(m_column) : QString();
        if (m_column < 0)
            return t == QAccessible::Name ? m_grid->cellText(m_row, IOGrid::StringColumnIOChannel)
                                          : QString();
        switch (t) {
        case QAccessible::Name:
            return m_grid->cellName(m_row, m_column);
        case QAccessible::Value:
            return m_grid->cellValueText(m_row, m_column);
        case QAccessible::Description:
            return m_grid->cellDescription(m_row, m_column);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        if (m_column < 0)
            return {}; // the row headers are hidden
        if (header()) {
            const QHeaderView* h = m_grid->horizontalHeader();
            const QPoint at = h->mapToGlobal(QPoint(h->sectionViewportPosition(m_column), 0));
            return {at, QSize(h->sectionSize(m_column), h->height())};
        }
        const QRect r = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
        return {m_grid->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    // A check cell is a check box in the table: the accessibility bus of
    // Linux passes its checked state on but not that it can be checked, so
    // its role says so, and a screen reader says "not checked" too.
    QAccessible::Role role() const override {
        if (m_column < 0)
            return QAccessible::RowHeader;
        if (header())
            return QAccessible::ColumnHeader;
        if (IOGrid::isCheckColumn(m_column))
            return QAccessible::CheckBox;
        return listCell() ? QAccessible::ComboBox : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        if (!m_grid->isVisible() || m_column < 0)
            st.invisible = true;
        if (header())
            return st;
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        const bool current = m_grid->currentRow() == m_row && m_grid->currentColumn() == m_column;
        st.focused = current && m_grid->hasFocus();
        if (IOGrid::isCheckColumn(m_column)) {
            st.checkable = true;
            st.checked = m_grid->cell(m_row, m_column) == IOGrid::CellValue::Set;
        }
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (header())
            return nullptr;
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::TextInterface && listCell())
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && !header() &&
               m_grid->selectionModel()->isSelected(m_grid->model()->index(m_row, m_column));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* grid = parent();
        QAccessibleInterface* headerCell = grid ? grid->child(m_column + 1) : nullptr;
        return headerCell ? QList<QAccessibleInterface*>{headerCell}
                          : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The action does what a click does: a check cell is clicked, a
    // direction or default cell opens its list. A check cell offers its
    // toggle under Qt's name and under GTK's ("toggle"), which is the one
    // Orca looks for to read the cell's state with the rest of its row.
    QStringList actionNames() const override {
        if (IOGrid::isCheckColumn(m_column))
            return {toggleAction(), pressAction(), gtkToggleAction()};
        if (m_column == IOGrid::StringColumnIO || m_column == IOGrid::StringColumnDefault)
            return {pressAction()};
        return {};
    }
    void doAction(const QString& name) override {
        if (isValid() && actionNames().contains(name))
            m_grid->activateCell(m_row, m_column);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == toggleAction() || name == gtkToggleAction())
            return {QStringLiteral("Space")};
        return {};
    }

    // The text interface of a direction or default cell: the value it
    // shows, read only.
    QString readOnlyText() const override { return value(); }

private:
    static QString gtkToggleAction() { return QStringLiteral("toggle"); }
    bool header() const { return m_row < 0 || m_column < 0; }
    bool listCell() const {
        return m_row >= 0 &&
               (m_column == IOGrid::StringColumnIO || m_column == IOGrid::StringColumnDefault);
    }
    QString value() const { return isValid() ? m_grid->cellValueText(m_row, m_column) : QString(); }

    QPointer<IOGrid> m_grid;
    int m_row;
    int m_column;
};

// The grid. Qt 6.4's table view reports its current cell to assistive
// technology as a child index that counts a header row and a header column
// whenever the view has them, shown or not ((row + 1) * (columns + 1) +
// column + 1; QTableViewPrivate::accessibleTable2Index), and the bridge finds
// the cell by that index among the table's children. So the children are
// numbered the same way: the corner, the column headers, then per row its
// (hidden) row header and its cells.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(IOGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override { clearCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override {
        return (grid()->rowCount() + 1) * (grid()->columnCount() + 1);
    }
    QAccessibleInterface* child(int index) const override {
        const int pitch = grid()->columnCount() + 1;
        if (index < 0 || index >= childCount())
            return nullptr;
        return cell(index / pitch - 1, index % pitch - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* c = dynamic_cast<const CellAccessible*>(child);
        if (!c || !c->isValid() || c->parent() != this)
            return -1;
        return (c->row() + 1) * (grid()->columnCount() + 1) + c->column() + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        const QHeaderView* h = grid()->horizontalHeader();
        const QPoint onHeader = h->mapFromGlobal(global);
        if (h->rect().contains(onHeader)) {
            const int column = h->logicalIndexAt(onHeader);
            return column >= 0 ? cell(-1, column) : nullptr;
        }
        const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(global));
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        if (!grid()->hasFocus() || !current.isValid())
            return nullptr;
        return cell(current.row(), current.column());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= grid()->rowCount() || column < 0 || column >= grid()->columnCount())
            return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override {
        return int(grid()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : grid()->selectionModel()->selectedIndexes())
            cells << cell(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override { return IOGrid::headerText(column); }
    int columnCount() const override { return grid()->columnCount(); }
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override { return grid()->rowCount(); }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Only single cells are selected.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Rows come and go only as the grid is set up: the cells are then made
    // again as they are asked for. A cell whose value changes stays the same
    // object, so a client can still read the cell an event came from.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            clearCells();
    }

private:
    IOGrid* grid() const { return static_cast<IOGrid*>(widget()); }

    QAccessibleInterface* cell(int row, int column) const {
        const int key = (row + 1) * (IOGrid::ColumnCount + 1) + column + 1;
        const auto found = m_cells.constFind(key);
        if (found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* made = new CellAccessible(grid(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    void clearCells() {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cells;
};

QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("IOGrid")) {
        if (auto* grid = qobject_cast<IOGrid*>(object))
            return new GridAccessible(grid);
    }
    return nullptr;
}

} // namespace

void installIOGridAccessibility() {
    // The in-cell lists are lists like any other: named by their accessible
    // name, which they take from their cell when they open, their item
    // read as their value and text.
    installAccessibleInterfaces();
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(gridFactory);
}
