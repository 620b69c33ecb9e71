#include "IOGrid.h"

#include "FileFormat.h"
#include "FittedFont.h"
#include "IOGridAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <array>

namespace {

struct ColumnInfo {
    // Translated when shown; none for a flag's column, which its setting's
    // caption heads.
    const char* header;
    int width;
    Qt::Alignment alignment;
};

// StringColumnIOChannel, CheckColumnEnabled, StringColumnIO, CheckColumnInvert,
// StringColumnDefault.
const std::array<ColumnInfo, IOGrid::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("IOGrid", "Physical I/O Channel"), 120, Qt::AlignCenter},
    {nullptr, 65, Qt::AlignCenter},
    {nullptr, 100, Qt::AlignLeft | Qt::AlignVCenter},
    {nullptr, 65, Qt::AlignCenter},
    {nullptr, 70, Qt::AlignLeft | Qt::AlignVCenter},
}};

bool validColumn(int column) {
    return column >= 0 && column < IOGrid::ColumnCount;
}

} // namespace

QString IOGrid::headerText(int column) {
    if (!validColumn(column))
        return {};
    if (const char* header = kColumns[size_t(column)].header)
        return tr(header);
    // A flag's column is headed by its lines' caption, row 1's as every row's.
    if (const std::optional<zol::DigitalFlag> flag = columnFlag(column))
        return zol::caption(zol::digitalLine(0, *flag));
    return {};
}

IOGrid::IOGrid(QWidget* parent) : QTableWidget(parent) {
    installIOGridAccessibility();
    setColumnCount(ColumnCount);
    QStringList headers;
    for (int c = 0; c < ColumnCount; ++c)
        headers << headerText(c);
    setHorizontalHeaderLabels(headers);

    verticalHeader()->hide();
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false); // Tab leaves the grid
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false); // a header click would select a whole column
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);

    auto* checks = new IOGridCheckDelegate(this);
    setItemDelegateForColumn(CheckColumnEnabled, checks);
    setItemDelegateForColumn(CheckColumnInvert, checks);

    applySectionSizes();
}

namespace {

// The role that holds a setting cell's value (an int of IOGrid::CellValue).
constexpr int kValueRole = Qt::UserRole;

// The text a value shows in a column.
QString valueText(int column, IOGrid::CellValue value) {
    using V = IOGrid::CellValue;
    if (value == V::None)
        return {};
    const bool set = value == V::Set;
    switch (column) {
    case IOGrid::StringColumnIO:
        return set ? IOGrid::outputText() : IOGrid::inputText();
    case IOGrid::StringColumnDefault:
        return set ? IOGrid::onText() : IOGrid::offText();
    default:
        return set ? IOGrid::tickedText() : IOGrid::untickedText();
    }
}

// A setting cell holds its value only; the text it shows (and a screen
// reader reads) is made from the value whenever it is asked for, so setting
// a value is one change of the model, and a change of language is followed.
class SettingCell final : public QTableWidgetItem {
public:
    explicit SettingCell(int column) : QTableWidgetItem(UserType), m_column(column) {}

    QVariant data(int role) const override {
        const auto value = IOGrid::CellValue(QTableWidgetItem::data(kValueRole).toInt());
        if (role == Qt::DisplayRole)
            return valueText(m_column, value);
        // An empty default cell stays empty on screen; its hint says what
        // Save writes for it.
        if (role == Qt::ToolTipRole && m_column == IOGrid::StringColumnDefault &&
            value == IOGrid::CellValue::None)
            return IOGrid::emptyDefaultText();
        return QTableWidgetItem::data(role);
    }
    QTableWidgetItem* clone() const override { return new SettingCell(*this); }

private:
    int m_column;
};

} // namespace

QTableWidgetItem* IOGrid::itemFor(int row, int column) {
    if (row < 0 || row >= rowCount() || !validColumn(column))
        return nullptr;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = column == StringColumnIOChannel ? new QTableWidgetItem : new SettingCell(column);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(kColumns[column].alignment);
        setItem(row, column, it);
    }
    return it;
}

IOGrid::CellValue IOGrid::cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    if (!it || column == StringColumnIOChannel)
        return CellValue::None;
    return CellValue(it->data(kValueRole).toInt());
}

void IOGrid::setCell(int row, int column, CellValue value) {
    if (column == StringColumnIOChannel)
        return;
    QTableWidgetItem* it = itemFor(row, column);
    if (!it)
        return;
    const CellValue before = cell(row, column);
    it->setData(kValueRole, int(value));
    if (before != value)
        notifyCellChanged(row, column, before);
}

zol::DigitalRow IOGrid::row(int row) const {
    zol::DigitalRow values;
    for (const zol::DigitalFlag flag : zol::kDigitalFlags)
        values[flag] = cell(row, flagColumn(flag));
    return values;
}

void IOGrid::setRow(int row, const zol::DigitalRow& values) {
    for (const zol::DigitalFlag flag : zol::kDigitalFlags)
        setCell(row, flagColumn(flag), values[flag]);
}

void IOGrid::setChannelText(int row, const QString& text) {
    if (QTableWidgetItem* it = itemFor(row, StringColumnIOChannel))
        it->setText(text);
}

QString IOGrid::cellName(int row, int column) const {
    // A setting cell is named after its settings line: "Channel 3 enabled".
    const std::optional<zol::DigitalFlag> flag = columnFlag(column);
    if (!flag || row < 0 || row >= zol::kDigitalChannels)
        return cellText(row, column);
    return zol::accessibleName(zol::digitalLine(row, *flag));
}

QString IOGrid::cellValueText(int row, int column) const {
    if (column != StringColumnIO && column != StringColumnDefault)
        return {};
    if (column == StringColumnDefault && row >= 0 && row < rowCount() &&
        cell(row, column) == CellValue::None)
        return emptyDefaultText();
    return cellText(row, column);
}

QString IOGrid::emptyDefaultText() {
    // Save writes a channel as on by default only for "On".
    return tr("Empty, saved as Off");
}

QString IOGrid::cellDescription(int row, int column) const {
    const std::optional<zol::DigitalFlag> flag = columnFlag(column);
    if (!flag || row < 0 || row >= rowCount())
        return {};
    const zol::DigitalRow values = this->row(row);
    if (zol::digitalFlagRule(*flag, values.enabled()) == zol::DigitalFlagRule::ChannelDisabled)
        return tr("Not used while channel %1 is disabled").arg(row + 1);
    if (flag == zol::DigitalFlag::DefaultOn && values[zol::DigitalFlag::Output] != CellValue::Set)
        return tr("Used only when channel %1 is an output").arg(row + 1);
    return {};
}

void IOGrid::notifyCellChanged(int row, int column, CellValue before) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* changed = table ? table->cellAt(row, column) : nullptr;
    if (!changed)
        return;
    const CellValue now = cell(row, column);
    if (isCheckColumn(column)) {
        QAccessible::State state;
        if ((before == CellValue::Set) != (now == CellValue::Set))
            state.checked = true;
        if ((before == CellValue::None) != (now == CellValue::None))
            state.checkable = true;
        QAccessibleStateChangeEvent event(changed, state);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleValueChangeEvent event(changed, cellValueText(row, column));
        QAccessible::updateAccessibility(&event);
    }
    // What a cell says of whether it applies follows the row's enabled and
    // direction cells.
    QAccessibleEvent described(changed, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    if (column == CheckColumnEnabled || column == StringColumnIO) {
        for (int c = column + 1; c < ColumnCount; ++c) {
            if (QAccessibleInterface* other = table->cellAt(row, c)) {
                QAccessibleEvent event(other, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

void IOGrid::activateCell(int row, int column) {
    if (row < 0 || row >= rowCount() || !validColumn(column))
        return;
    // As with a click, an open list is left (into its own cell) before the
    // current cell moves.
    setFocus(Qt::OtherFocusReason);
    setCurrentCell(row, column);
    if (isCheckColumn(column))
        Q_EMIT checkCellKeyPressed(row, column);
    else if (column != StringColumnIOChannel)
        Q_EMIT listCellKeyPressed(row, column);
}

QString IOGrid::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

bool IOGrid::isCheckColumn(int column) {
    const std::optional<zol::DigitalFlag> flag = columnFlag(column);
    return flag && zol::digitalEditKind(*flag) == zol::DigitalEdit::Click;
}

int IOGrid::flagColumn(zol::DigitalFlag flag) {
    switch (flag) {
    case zol::DigitalFlag::Enabled:
        return CheckColumnEnabled;
    case zol::DigitalFlag::Output:
        return StringColumnIO;
    case zol::DigitalFlag::Inverted:
        return CheckColumnInvert;
    case zol::DigitalFlag::DefaultOn:
        return StringColumnDefault;
    }
    return StringColumnIOChannel;
}

std::optional<zol::DigitalFlag> IOGrid::columnFlag(int column) {
    for (const zol::DigitalFlag flag : zol::kDigitalFlags) {
        if (flagColumn(flag) == column)
            return flag;
    }
    return std::nullopt;
}

int IOGrid::cellColumnWidth(int column) const {
    return validColumn(column) ? kColumns[column].width : 0;
}

void IOGrid::setCellRowHeight(int height) {
    m_rowHeight = qMax(1, height);
    applySectionSizes();
}

QRect IOGrid::cellRect(int column, int row) const {
    if (!validColumn(column))
        return {};
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += kColumns[c].width + gridLineWidth();
    const int top = row * (m_rowHeight + gridLineWidth());
    return {left, top, kColumns[column].width, m_rowHeight};
}

void IOGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    const int column = currentColumn();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool space = key == Qt::Key_Space && modifiers == Qt::NoModifier;
    const bool opens =
        space || ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_Down && modifiers == Qt::AltModifier);
    if (row >= 0 && isCheckColumn(column) && space) {
        event->accept();
        Q_EMIT checkCellKeyPressed(row, column);
        return;
    }
    if (row >= 0 && (column == StringColumnIO || column == StringColumnDefault) && opens) {
        event->accept();
        Q_EMIT listCellKeyPressed(row, column);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void IOGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableWidget::mousePressEvent(event);
    const QModelIndex now = currentIndex();
    if (now.isValid() && now != before)
        Q_EMIT cellSelectedByMouse(now.row(), now.column());
}

void IOGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void IOGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        applySectionSizes(); // the frame width or the header's room may have changed
}

void IOGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The frame glows and the current cell is filled while the grid has
    // the focus.
    update();
    viewport()->update();
    // The window reports the grid itself as focused after this handler, which
    // leaves a screen reader on the table: the current cell is reported once
    // that is done, so that it is read on entering the grid and when an
    // in-cell list gives the focus back (with the cell's new value).
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &IOGrid::reportCurrentCell, Qt::QueuedConnection);
}

void IOGrid::reportCurrentCell() {
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* current = grid ? grid->focusChild() : nullptr;
    if (!current)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(grid->indexOfChild(current));
    QAccessible::updateAccessibility(&event);
}

void IOGrid::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    update();
    viewport()->update();
}

// A Qt section draws its grid line inside its own last pixel, so each section
// is one grid line larger than the content size. The header and the frame
// together take one row pitch.
void IOGrid::applySectionSizes() {
    const int line = gridLineWidth();
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, kColumns[c].width + line);
    verticalHeader()->setDefaultSectionSize(m_rowHeight + line);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, m_rowHeight + line);
    horizontalHeader()->setFixedHeight(qMax(1, m_rowHeight + line - frameWidth()));
    fitHeaders();
}

// Headers do not wrap: one wider than its column is drawn in a smaller size
// of the header's font.
void IOGrid::fitHeaders() {
    for (int c = 0; c < ColumnCount; ++c) {
        if (QTableWidgetItem* header = horizontalHeaderItem(c))
            header->setFont(
                fittedFont(horizontalHeader()->font(), header->text(), headerTextRoom(c)));
    }
}

// The style keeps a margin free at each side of a header's text.
int IOGrid::headerTextRoom(int column) const {
    const int margin = horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                                horizontalHeader());
    return cellColumnWidth(column) - 2 * margin;
}

void IOGridCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const auto value = IOGrid::CellValue(index.data(kValueRole).toInt());
    if (value == IOGrid::CellValue::None)
        return; // a check cell of no value shows no box
    const bool ticked = value == IOGrid::CellValue::Set;

    QStyleOptionButton box;
    box.palette = opt.palette;
    box.direction = opt.direction;
    box.fontMetrics = opt.fontMetrics;
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget);
    box.rect = QRect(0, 0, w, h);
    box.rect.moveCenter(opt.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}
