/*
 * Draws the application's dark look on top of Qt's Fusion style, which still handles whatever has
 * no case here. Qt calls the draw functions by element; these pick a helper for a panel, a mark or
 * a whole control, and the helpers share the colours in look, the half-pixel inset and the focus
 * glow. Moving colours and fades are asked of the animation object during painting, by widget and
 * part. Options arrive const, so changed states or colours go into copies. applyDarkStyle installs
 * the style and its palette together.
 */
#include "DarkStyle.h"

#include "StyleAnimations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>

#include <optional>

namespace zol {

namespace {

// fromRgb ignores the alpha byte and gives an opaque colour, so a value such as 0x3A3A3A, whose
// top byte is zero, does not come out transparent.
QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

// Animation parts of one widget.
enum Part { ButtonTop, MarkFade };

// Moves the edges onto pixel centres, so that an antialiased one-pixel outline fills whole pixels
// instead of smearing over two. A rectangle 20 wide at 0 runs from 0.5 to 19.5, and its outline
// covers columns 0 and 19.
QRectF inner(const QRect& rect) {
    return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}

// Expects a rectangle already inset by half a pixel. The strong line is then centred 0.75 from the
// control's edge and covers 0 to 1.5; the soft one, centred at 2, covers 1.5 to 2.5. The two meet
// without overlapping, and nothing falls outside the control, where it would be cut off.
void drawGlow(QPainter* painter, const QRectF& rect, qreal radius) {
    QColor strong = rgb(look::accent);
    strong.setAlphaF(look::glowOpacity);
    QColor soft = rgb(look::accent);
    soft.setAlphaF(look::glowOpacity * 0.35);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(strong, 1.5));
    painter->drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
    painter->setPen(QPen(soft, 1.0));
    painter->drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    painter->restore();
}

void drawArrow(QPainter* painter, const QRect& area, bool up, const QColor& colour) {
    const QPointF c = QRectF(area).center();
    // The arrow takes half the area's width, up to 7, and is half as high as wide: an area 10 wide
    // gives 5 by 2.5, one 16 wide gives 7 by 3.5.
    const qreal w = std::min(7.0, area.width() * 0.5);
    const qreal h = w / 2;
    QPolygonF triangle;
    if (up)
        triangle << QPointF(c.x() - w / 2, c.y() + h / 2) << QPointF(c.x() + w / 2, c.y() + h / 2)
                 << QPointF(c.x(), c.y() - h / 2);
    else
        triangle << QPointF(c.x() - w / 2, c.y() - h / 2) << QPointF(c.x() + w / 2, c.y() - h / 2)
                 << QPointF(c.x(), c.y() + h / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}

// Both flags are needed so that a disabled control under the pointer does not light up.
bool hovered(const QStyleOption* option) {
    return (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
}

} // namespace

DarkStyle::DarkStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      m_animations(new StyleAnimations(this)) {}

DarkStyle::~DarkStyle() = default;

QPalette DarkStyle::darkPalette() {
    QPalette p;
    const QColor text = rgb(look::labelText);
    const QColor disabledText = rgb(look::dimmedText);
    p.setColor(QPalette::Window, rgb(look::window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, rgb(look::fieldFill));
    p.setColor(QPalette::AlternateBase, rgb(0x3A3A3A));
    p.setColor(QPalette::Text, rgb(look::fieldText));
    p.setColor(QPalette::Button, rgb(look::buttonTop));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, rgb(0x707070));
    p.setColor(QPalette::Midlight, rgb(0x606060));
    p.setColor(QPalette::Mid, rgb(0x404040));
    p.setColor(QPalette::Dark, rgb(0x303030));
    p.setColor(QPalette::Shadow, rgb(0x202020));
    QColor selection = rgb(look::accent);
    selection.setAlpha(look::selectionAlpha);
    p.setColor(QPalette::Highlight, selection);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, rgb(0x404040));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Link, rgb(look::accent));
    // This has to follow the lines above: setColor without a group writes the active, inactive and
    // disabled groups alike and would overwrite the dimmed text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QPalette DarkStyle::standardPalette() const {
    return darkPalette();
}

void DarkStyle::polish(QPalette& palette) {
    palette = darkPalette();
}

void DarkStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // With this attribute Qt sends hover events and repaints when the pointer enters or leaves,
    // which the hover colour of the tab shapes relies on.
    if (qobject_cast<QTabBar*>(widget))
        widget->setAttribute(Qt::WA_Hover, true);
}

int DarkStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_GroupBox_TextLabelColor:
        return int(QColor(Qt::white).rgba());
    case SH_TabBar_ElideMode:
        return Qt::ElideNone;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// A tab on top is as high as the look says, so that the page below it has
// the same room with every font.
QSize DarkStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                  const QSize& size, const QWidget* widget) const {
    // The base result stays for the width and for all other contents. A null option or one of
    // another type makes the cast below null and leaves the size alone.
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        type == CT_TabBarTab && tab &&
        (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::TriangularNorth))
        result.setHeight(look::tabHeight);
    return result;
}

// A group box's title stands on its frame's top edge, 8 in from the left;
// the frame is broken behind it.
QRect DarkStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Boxes with a check box or without a title keep the base style's layout, as does the contents
    // area of a titled box.
    if (control == CC_GroupBox && group && !(group->subControls & SC_GroupBoxCheckBox) &&
        !group->text.isEmpty()) {
        const QFontMetrics& fm = group->fontMetrics;
        // With a font 15 high the frame starts 7 below the top, so its line passes through the
        // middle of the title, which takes rows 0 to 14. drawGroupBox gets both rectangles from
        // here, so a change moves the drawing too.
        if (subControl == SC_GroupBoxFrame)
            return group->rect.adjusted(0, fm.height() / 2, 0, 0);
        if (subControl == SC_GroupBoxLabel)
            return QRect(group->rect.left() + 8, group->rect.top(),
                         fm.horizontalAdvance(group->text) + 1, fm.height());
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// Push buttons and drop-down lists: a vertical gradient whose top colour
// follows the pointer (and, for buttons, the press) over 0.2 seconds.
void DarkStyle::drawButtonPanel(const QStyleOption* option, QPainter* painter,
                                const QWidget* widget, bool pressable) const {
    // The press is tested before the hover because a pressed button usually lies under the pointer
    // as well. State_On keeps a checked button in the pressed colour. Lists pass pressable as
    // false and so know just the plain and the hover colour.
    QRgb top = look::buttonTop;
    if (pressable && (option->state & (State_Sunken | State_On)))
        top = look::buttonTopPressed;
    else if (hovered(option))
        top = look::buttonTopHover;
    const QColor topNow = m_animations->colour(widget, ButtonTop, rgb(top), look::hoverMsecs);

    const QRectF r = inner(option->rect);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, topNow);
    gradient.setColorAt(1, rgb(look::buttonBottom));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(rgb(look::buttonBorder), 1));
    painter->setBrush(gradient);
    painter->drawRoundedRect(r, 3, 3);
    painter->restore();
    if (option->state & State_HasFocus)
        drawGlow(painter, r, 3);
}

// Fills as well as frames, so whatever belongs inside the field has to be painted afterwards.
void DarkStyle::drawFieldPanel(const QStyleOption* option, QPainter* painter) const {
    const QRectF r = inner(option->rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(rgb(look::fieldBorder), 1));
    painter->setBrush(rgb(look::fieldFill));
    painter->drawRoundedRect(r, 1, 1);
    painter->restore();
    if (option->state & State_HasFocus)
        drawGlow(painter, r, 1);
}

// Check boxes and radio buttons: a small rounded square or a circle with a
// grey gradient; the orange mark fades in over 0.1 seconds when ticked.
void DarkStyle::drawMark(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                         bool round) const {
    const QRectF r = inner(option->rect);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, rgb(look::markTop));
    gradient.setColorAt(1, rgb(look::markBottom));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(rgb(look::fieldBorder), 1));
    painter->setBrush(gradient);
    if (round)
        painter->drawEllipse(r);
    else
        painter->drawRoundedRect(r, 2, 2);

    // A partly ticked box counts as on, so its bar is drawn and fades in like a tick.
    const bool on = option->state & (State_On | State_NoChange);
    // Only a button of its own fades; cells of a view share one widget.
    const qreal opacity = qobject_cast<const QAbstractButton*>(widget)
                              ? m_animations->fadeIn(widget, MarkFade, on, look::markFadeMsecs)
                              : (on ? 1.0 : 0.0);
    if (opacity > 0) {
        // Multiplying keeps a mark in proportion when the painter is already translucent: 0.5
        // times a fade of 0.4 gives 0.2. The restore below puts the opacity back before the glow,
        // which therefore does not fade with the mark.
        painter->setOpacity(painter->opacity() * opacity);
        if (round) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(rgb(look::mark));
            const qreal d = r.width() * 0.45;
            painter->drawEllipse(r.center(), d / 2, d / 2);
        } else if (option->state & State_NoChange) {
            // The insets leave a bar 2 high in the middle: at a height of 12 they are 5 from above
            // and 5 from below, with 3 kept free at either side.
            painter->fillRect(r.adjusted(3, r.height() / 2 - 1, -3, -r.height() / 2 + 1),
                              rgb(look::mark));
        } else {
            // The stroke grows with the box but not below 1.5: a width of 12 gives about 1.7,
            // while 10 would give 1.4 and is raised.
            QPen pen(rgb(look::mark), std::max(1.5, r.width() / 7));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
            QPainterPath tick;
            tick.moveTo(x + w * 0.22, y + h * 0.52);
            tick.lineTo(x + w * 0.42, y + h * 0.72);
            tick.lineTo(x + w * 0.78, y + h * 0.28);
            painter->drawPath(tick);
        }
    }
    painter->restore();
    if (option->state & State_HasFocus)
        drawGlow(painter, r, round ? r.width() / 2 : 2);
}

namespace {

// A table shows its current cell only while it has the focus, so that no
// two controls look focused: the option of a cell of a table without it,
// as if the cell were not selected; nothing for any other option.
std::optional<QStyleOptionViewItem> cellWithoutFocus(const QStyleOption* option,
                                                     const QWidget* widget) {
    const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    // The order of the tests matters: a null widget fails the cast and returns before hasFocus is
    // called on it.
    if (!cell || !(cell->state & QStyle::State_Selected) || !qobject_cast<const QTableView*>(widget) ||
        widget->hasFocus())
        return std::nullopt;
    QStyleOptionViewItem copy(*cell);
    copy.state &= ~QStyle::State_Selected;
    return copy;
}

} // namespace

void DarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
    // Row and item backgrounds can both show the selection, so both get the altered option. The
    // optional holds the copy until the draw call has returned.
    case PE_PanelItemViewRow:
    case PE_PanelItemViewItem:
        if (const std::optional<QStyleOptionViewItem> cell = cellWithoutFocus(option, widget)) {
            QProxyStyle::drawPrimitive(element, &*cell, painter, widget);
            return;
        }
        break;
    case PE_PanelButtonCommand:
        drawButtonPanel(option, painter, widget, true);
        return;
    case PE_FrameFocusRect:
        // The focused control glows instead (drawn with its panel, mark or
        // tab).
        if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QTabBar*>(widget))
            return;
        break;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            // A line width of zero means an edit without a frame of its own, as inside a spin box,
            // where drawSpinBox paints the frame. Filling alone avoids a second border and glow
            // within the first.
            if (frame->lineWidth > 0)
                drawFieldPanel(option, painter);
            else
                painter->fillRect(option->rect, rgb(look::fieldFill));
            return;
        }
        break;
    case PE_FrameLineEdit:
        drawFieldPanel(option, painter);
        return;
    case PE_IndicatorCheckBox:
        drawMark(option, painter, widget, false);
        return;
    case PE_IndicatorRadioButton:
        drawMark(option, painter, widget, true);
        return;
    case PE_FrameTabWidget:
        painter->save();
        painter->setPen(rgb(look::tabBorder));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        return;
    case PE_FrameTabBarBase:
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    switch (element) {
    // The text needs the same treatment as the backgrounds in drawPrimitive, or a table without
    // the focus would still write its current cell in the selection's text colour.
    case CE_ItemViewItem:
        if (const std::optional<QStyleOptionViewItem> cell = cellWithoutFocus(option, widget)) {
            QProxyStyle::drawControl(element, &*cell, painter, widget);
            return;
        }
        break;
    case CE_CheckBoxLabel:
    case CE_RadioButtonLabel:
    case CE_TabBarTabLabel: {
        // Captions of marks and tabs are white. Each option is copied as
        // its own type: QStyleOption has no virtual destructor, so a copy
        // held as the base type would never free its text.
        const auto drawWhite = [&](auto copy) {
            copy.palette.setColor(QPalette::WindowText, Qt::white);
            copy.palette.setColor(QPalette::ButtonText, Qt::white);
            QProxyStyle::drawControl(element, &copy, painter, widget);
        };
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            drawWhite(QStyleOptionTab(*tab));
            return;
        }
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            drawWhite(QStyleOptionButton(*button));
            return;
        }
        break;
    }
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // A list shows its item in the fields' colour, dimmed while
            // the list is disabled.
            QStyleOptionComboBox copy(*combo);
            // The colour is chosen from the state by hand because setColor without a group
            // overwrites the disabled group too, and the palette's own dimming would be lost.
            const QColor text =
                rgb(combo->state & State_Enabled ? look::fieldText : look::dimmedText);
            copy.palette.setColor(QPalette::ButtonText, text);
            copy.palette.setColor(QPalette::Text, text);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const bool selected = tab->state & State_Selected;
            const QRgb top = selected          ? look::tabTopSelected
                             : hovered(option) ? look::tabTopHover
                                               : look::tabTop;
            // The bottom edge goes half a pixel beyond the tab, not inwards, so that the fill
            // reaches the page without a gap. For a tab 24 high it lies at 24.5; the glow below
            // takes 1 off, to 23.5, and so stays inside.
            QRectF r = QRectF(tab->rect).adjusted(0.5, 0.5, -0.5, 0.5);
            if (!selected)
                r.adjust(0, 2, 0, 0);
            QPainterPath path;
            // The path goes up the left side, across and down the right, and is left open: filling
            // closes it, but no line is stroked along the bottom, so the tab runs into its page.
            path.moveTo(r.bottomLeft());
            path.lineTo(r.left(), r.top() + 3);
            path.quadTo(r.topLeft(), QPointF(r.left() + 3, r.top()));
            path.lineTo(r.right() - 3, r.top());
            path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 3));
            path.lineTo(r.bottomRight());
            QLinearGradient gradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0, rgb(top));
            gradient.setColorAt(1, rgb(look::tabBottom));
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(rgb(look::tabBorder), 1));
            painter->setBrush(gradient);
            painter->drawPath(path);
            painter->restore();
            // The current tab of a focused tab bar glows like a field.
            if (tab->state & State_HasFocus)
                drawGlow(painter, r.adjusted(0, 0, 0, -1), 3);
            return;
        }
        break;
    case CE_ShapedFrame:
        if (const auto* frame = qobject_cast<const QFrame*>(widget);
            frame && frame->frameShape() == QFrame::Panel) {
            const QRectF r = inner(option->rect);
            QLinearGradient gradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0, rgb(look::panelTop));
            // A second stop of the same colour holds the top shade for 70 percent of the height,
            // so in a panel 100 high just the last 30 blend. Without it the blend would start at
            // the top.
            gradient.setColorAt(0.7, rgb(look::panelTop));
            gradient.setColorAt(1, rgb(look::panelBottom));
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(rgb(look::panelBorder), 1));
            painter->setBrush(gradient);
            painter->drawRoundedRect(r, 2, 2);
            painter->restore();
            return;
        }
        if (qobject_cast<const QAbstractItemView*>(widget) && (option->state & State_HasFocus)) {
            // A focused list or grid glows around its frame like a field.
            QProxyStyle::drawControl(element, option, painter, widget);
            drawGlow(painter, inner(option->rect), 1);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void DarkStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    // The panel fills the whole control, so it has to come before the divider and arrows. For a
    // box without buttons it is all that is drawn.
    drawFieldPanel(option, painter);
    if (!spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const QRect up = subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
    const QRect down = subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
    painter->save();
    painter->setPen(rgb(look::fieldBorder));
    // Half a pixel left of the buttons is the centre of the column before them: with buttons from
    // x = 60 the line lies at 59.5, in column 59.
    painter->drawLine(QPointF(up.left() - 0.5, up.top() + 1.5),
                      QPointF(up.left() - 0.5, down.bottom() - 1.5));
    for (const auto& [rect, control, flag] :
         {std::tuple{up, SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled},
          std::tuple{down, SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled}}) {
        // The box itself reports the steps it allows: a ValueSpinBox at 100 in a range of 0 to 100
        // leaves out the step up, so its upper arrow turns grey while the lower stays bright.
        const bool enabled = (spin->stepEnabled & flag) && (spin->state & State_Enabled);
        // State_Sunken says that a button is held and activeSubControls says which; without the
        // second test both would darken.
        if (enabled && (spin->activeSubControls & control) && (spin->state & State_Sunken))
            painter->fillRect(rect.adjusted(0, 1, -1, -1), rgb(0x262626));
        drawArrow(painter, rect, control == SC_SpinBoxUp,
                  enabled ? rgb(look::fieldText) : rgb(0x707070));
    }
    painter->restore();
}

void DarkStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // Editable lists stay wholly with the base style. For the others the shown item is not painted
    // here but by a separate CE_ComboBoxLabel call, as in RatioList::paintEvent.
    if (!combo || combo->editable) {
        QProxyStyle::drawComplexControl(CC_ComboBox, option, painter, widget);
        return;
    }
    drawButtonPanel(option, painter, widget, false);
    const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    drawArrow(painter, arrow, false,
              combo->state & State_Enabled ? rgb(look::fieldText) : rgb(0x707070));
}

void DarkStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group) {
        QProxyStyle::drawComplexControl(CC_GroupBox, option, painter, widget);
        return;
    }
    const bool titled = (group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty();
    const QRect label = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (group->subControls & SC_GroupBoxFrame) {
        const QRect frame = subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget);
        // The gap is the title widened by 3 at either side: a text 40 wide has a label 41 wide
        // starting at 8, so the frame is broken from 5 to 52.
        if (titled)
            painter->setClipRegion(QRegion(group->rect).subtracted(label.adjusted(-3, 0, 3, 0)));
        painter->setPen(QPen(rgb(look::fieldBorder), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(inner(frame), 4, 4);
        // The clip has to go before the title is drawn, since it shuts out the very area the title
        // stands in.
        painter->setClipping(false);
    }
    if (titled) {
        painter->setPen(Qt::white);
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
                          group->text);
    }
    painter->restore();
}

void DarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    switch (control) {
    case CC_SpinBox:
        drawSpinBox(option, painter, widget);
        return;
    case CC_ComboBox:
        drawComboBox(option, painter, widget);
        return;
    case CC_GroupBox:
        drawGroupBox(option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void applyDarkStyle() {
    QApplication::setStyle(new DarkStyle); // the application owns it
    // Passing through the style's polish changes nothing here, as that function yields this same
    // palette.
    QApplication::setPalette(DarkStyle::darkPalette());
}

} // namespace zol
