/*
 * Paints a drop-down list whose current item gets a font fitted to the style's text field, worked
 * out anew at each paint.
 */
#include "RatioList.h"

#include "FittedFont.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

RatioList::RatioList(QWidget* parent) : QComboBox(parent) {}

// The style draws the label one pixel in from each side of the text field.
int RatioList::shownTextRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
               .width() -
           2;
}

QFont RatioList::shownFont() const {
    return fittedFont(font(), currentText(), shownTextRoom());
}

void RatioList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Set after the frame and before the label, whose text is drawn in the painter's font.
    painter.setFont(shownFont());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
