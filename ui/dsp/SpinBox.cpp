#include "SpinBox.h"

#include <QLineEdit>

#include <algorithm>

// Placeholder implementation: the value rule is still to be written.
ValueSpinBox::ValueSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QStringLiteral("0"));
}
void ValueSpinBox::setIntegerValues(bool integer) { m_integer = integer; }
void ValueSpinBox::setMinimum(double min) { m_min = min; }
void ValueSpinBox::setMaximum(double max) { m_max = max; }
void ValueSpinBox::setRange(double min, double max) {
    m_min = min;
    m_max = max;
}
void ValueSpinBox::setSingleStep(double step) { m_step = step; }
void ValueSpinBox::setValue(double value) {
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    lineEdit()->setText(m_integer ? QString::number(qRound(value)) : QString::number(value, 'f', 2));
    Q_EMIT valueChanged(m_value);
}
void ValueSpinBox::setText(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok)
        setValue(v);
}
void ValueSpinBox::stepBy(int steps) { setValue(m_value + steps * m_step); }
QAbstractSpinBox::StepEnabled ValueSpinBox::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}
QValidator::State ValueSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }
void ValueSpinBox::fixup(QString&) const {}
