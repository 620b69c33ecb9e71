#pragma once

#include <QAbstractSpinBox>

// A numeric field with step buttons that holds whole or two-decimal values.
//
// Its value rule: the box starts with the text "0" and rewrites its text in
// display form only when its value changes or a different text is put into
// it. A text put into it (typed and committed, or set by a command) is read
// in the user's locale with blanks and thousands separators dropped; text
// that is not a number is ignored, empty text stands for the minimum; the
// number is rounded (half to even for whole numbers, to two decimals
// otherwise), clamped to the range and shown in display form.
class ValueSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(bool integerValues READ integerValues WRITE setIntegerValues)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit ValueSpinBox(QWidget* parent = nullptr);

    // Whole numbers ("1000") or two-decimal numbers ("0.10", "-40.00").
    bool integerValues() const { return m_integer; }
    void setIntegerValues(bool integer);

    double minimum() const { return m_min; }
    void setMinimum(double min);
    double maximum() const { return m_max; }
    void setMaximum(double max);
    void setRange(double min, double max);
    double singleStep() const { return m_step; }
    void setSingleStep(double step);

    double value() const { return m_value; }
    // Sets the value (clamped and rounded); the text is rewritten only when
    // the value changes.
    void setValue(double value);

    // Puts text into the box as a user or a command does, applying the value
    // rule. text() (inherited) gives the text the box shows.
    void setText(const QString& text);

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    bool m_integer = true;
    double m_min = 0;
    double m_max = 100;
    double m_step = 1;
    double m_value = 0;
};
