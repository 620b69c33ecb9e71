#pragma once

class QWidget;

// Gives control a label that is never shown but read by screen readers: a
// hidden caption beside it, whose buddy it is, with the control's
// accessible name as its text, taken again each time the control is shown.
// On Linux a list is announced by the label it is labelled by, not by its
// own accessible name, so a list without a visible caption needs one.
void addScreenReaderLabel(QWidget* control);
