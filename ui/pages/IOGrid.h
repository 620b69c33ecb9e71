#pragma once

#include "Settings.h"

#include <QRect>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <optional>

// The digital I/O grid: one row per channel, five fixed columns. Cells are
// never typed into; the window changes them through setCell(). Each cell of
// the four setting columns holds a value, never compared as text: none (the
// cell shows nothing), clear or set. The grid only shows it: a check column
// paints an empty or a ticked box, the direction column "Input" or
// "Output", the default column "Off" or "On" (translated). Screen readers
// see a table whose cells are named after their channel and setting
// (IOGridAccessible); a change of a cell's value is announced to them.
//
// Geometry follows the grid's own units: a column's width and the row height
// are the content sizes of a cell, and a grid line of gridLineWidth() lies to
// the right of every column and below every row. The header band is one row
// pitch high (counting the frame), so cellRect(c, r + 1) in data-area units is
// where cell (c, r) appears relative to the grid's top-left corner.
class IOGrid : public QTableWidget {
    Q_OBJECT

public:
    enum Column {
        StringColumnIOChannel = 0,
        CheckColumnEnabled = 1,
        StringColumnIO = 2,
        CheckColumnInvert = 3,
        StringColumnDefault = 4,
    };
    static constexpr int ColumnCount = 5;

    explicit IOGrid(QWidget* parent = nullptr);

    // The value of a setting cell: none (the cell shows nothing), clear or
    // set, as the settings layer holds a digital I/O row.
    using CellValue = zol::DigitalValue;

    // The value of a cell; None for a cell outside the grid or of the
    // channel column.
    CellValue cell(int row, int column) const;
    // Sets the value of a setting cell; any other cell is ignored.
    void setCell(int row, int column, CellValue value);
    // The four setting cells of a row; setRow() sets them.
    zol::DigitalRow row(int row) const;
    void setRow(int row, const zol::DigitalRow& values);
    // Sets the channel column's text.
    void setChannelText(int row, const QString& text);

    // What a screen reader says of a cell: its name ("Channel 3 enabled";
    // the channel column's name is its text), the value of a direction or
    // default cell ("Output", "On"; empty for a direction of none, and
    // emptyDefaultText() for a default of none) and a description that
    // says when the cell does not apply (empty when it does).
    QString cellName(int row, int column) const;
    QString cellValueText(int row, int column) const;
    QString cellDescription(int row, int column) const;
    // What an empty default cell says, to a screen reader and in its hint:
    // that it is empty and what Save writes for it.
    static QString emptyDefaultText();
    // The text of a column's header, translated.
    static QString headerText(int column);

    // The text a cell shows: the channel's number, "Input"/"Output",
    // "Off"/"On", and "t"/"f" for a ticked and an empty box; empty for None.
    QString cellText(int row, int column) const;

    // The texts of the values: a ticked and an empty check cell, and the two
    // choices of each text column.
    static QString tickedText() { return QStringLiteral("t"); }
    static QString untickedText() { return QStringLiteral("f"); }
    static QString inputText() { return tr("Input"); }
    static QString outputText() { return tr("Output"); }
    static QString offText() { return tr("Off"); }
    static QString onText() { return tr("On"); }

    // True for the columns painted as check boxes.
    static bool isCheckColumn(int column);
    // The column of a digital I/O row's flag, and the flag of a setting
    // column (none for the channel column).
    static int flagColumn(zol::DigitalFlag flag);
    static std::optional<zol::DigitalFlag> columnFlag(int column);

    // Content width of a column (120, 65, 100, 65, 70).
    int cellColumnWidth(int column) const;
    // Content height of every row; the header follows it.
    int cellRowHeight() const { return m_rowHeight; }
    void setCellRowHeight(int height);
    int gridLineWidth() const { return 1; }

    // The rectangle of a cell in the data area (below the header band): left
    // is the sum of the widths and grid lines of the columns before it, top
    // is row x (row height + grid line); the size is the column width by the
    // row height. Any row index is answered, one past the last included.
    QRect cellRect(int column, int row) const;

    // The width a column's header text has to fit into.
    int headerTextRoom(int column) const;

    // Does what a click on the cell does, for a screen reader's action: a
    // check cell is clicked, a direction or default cell opens its list as
    // the keyboard opens it.
    void activateCell(int row, int column);

Q_SIGNALS:
    // Space was pressed on the current cell, a check cell, or a screen
    // reader asked for its action: it asks for what a click on that cell
    // does.
    void checkCellKeyPressed(int row, int column);
    // Space, Return or Alt+Down was pressed on the current cell, a direction
    // or default cell (or a screen reader asked for its action): it asks for
    // the cell's list, opened for the keyboard.
    void listCellKeyPressed(int row, int column);
    // The user pressed the mouse on a cell, which moved the current cell
    // there from another.
    void cellSelectedByMouse(int row, int column);

protected:
    // The arrow keys move from cell to cell; Space on a check cell clicks
    // it; Space, Return or Alt+Down on a direction or default cell asks for
    // its list. Tab leaves the grid.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Dragging with a button held does not move the current cell: the cell
    // under the press is the one selected.
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The frame shows whether the grid has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QTableWidgetItem* itemFor(int row, int column);
    // Tells a screen reader that the current cell has the focus.
    void reportCurrentCell();
    // Tells a screen reader what a change of a cell's value changed.
    void notifyCellChanged(int row, int column, CellValue before);
    void applySectionSizes();
    void fitHeaders();

    int m_rowHeight = 22;
};

// Paints the check columns of IOGrid from their cells' values.
class IOGridCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
