/*
 * Draws the style's own check indicator enlarged by the painter's scale, while size hint, focus
 * frame and click area share one fixed ScaledSize square and so must change together.
 */
#include "ScaledCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ScaledCheckBox::ScaledCheckBox(QWidget* parent) : QCheckBox(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ScaledCheckBox::sizeHint() const {
    return {ScaledSize, ScaledSize};
}

QSize ScaledCheckBox::minimumSizeHint() const {
    return sizeHint();
}

void ScaledCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // Drawn before the painter is scaled, so the frame's rectangle is in plain widget pixels.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = QRect(0, 0, ScaledSize, ScaledSize);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    // The style's indicator, centred in the 17 x 17 box, and the whole box
    // scaled from the top-left corner.
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // A 13 pixel wide indicator starts at (17 - 13) / 2 = 2 and, once scaled, spans 3 to 22.5.
    option.rect = QRect((BoxSize - w) / 2, (BoxSize - h) / 2, w, h);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
}

bool ScaledCheckBox::hitButton(const QPoint& pos) const {
    // The base class would test the style's click area, which knows nothing of the scaling.
    return QRect(0, 0, ScaledSize, ScaledSize).contains(pos);
}
