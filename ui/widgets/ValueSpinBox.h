#pragma once

#include "ValueRules.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include <optional>

// A numeric field with step buttons that holds whole or two-decimal values.
//
// Its value rule: the box starts with the text "0" and rewrites its text in
// display form only when its value changes or a different text is put into
// it. A text put into it (typed and committed, or set by a command) is read
// by the number field rule (zol::numberFieldValue()): a whole-number box in
// the user's locale with blanks and thousands separators dropped, a
// two-decimal box with "." and "," both as the decimal mark; text that is
// not a number is ignored, empty text stands for the minimum; the number is
// rounded (half to even for whole numbers, to two decimals otherwise),
// clamped to the range and shown in display form.
//
// Display form: whole numbers as "1000" / "-5"; two-decimal numbers in fixed
// point with the locale's decimal separator ("0.10", "-40.00", "-20,00"),
// never with thousands separators. Values are held as whole hundredths, so
// repeated steps of 0.1 or 0.5 never drift off the two-decimal grid.
//
// Typing accepts digits and "+" / "-", and in a two-decimal box also one
// decimal mark: ".", "," or the locale's own. Typed text is committed when the box
// loses the focus or on Return, which keeps the focus in the box.
//
// A form only places the box; its number rule (setRule()) comes from the
// settings line it is bound to.
class ValueSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit ValueSpinBox(QWidget* parent = nullptr);

    // The rule's bounds and step.
    double minimum() const { return m_min / 100.0; }
    double maximum() const { return m_max / 100.0; }
    double singleStep() const { return m_step / 100.0; }

    double value() const { return m_value / 100.0; }
    // Sets the value (clamped and rounded); the text is rewritten only when
    // the value changes.
    void setValue(double value);

    // Puts text into the box as a user or a command does, applying the value
    // rule. text() (inherited) gives the text the box shows.
    void setText(const QString& text);

    // Puts a number into the box as setText() puts a text that reads as that
    // number: rounded, clamped, and the text rewritten in display form even
    // when the value stays the same. A number that is not finite is ignored.
    void setNumber(double number);

    // Shows the starting text "0" again, value 0, as a new box does; false
    // (and nothing changed) when 0 is out of the box's range.
    bool showStartText();

    // The value as a settings file holds it: "1000", "-40.00", or "0" while
    // the box still shows its starting text.
    QString fileText() const;
    // Puts a setting's value, in hundredths, into the box as setNumber()
    // puts a number (brought into the range, the text rewritten).
    void setHundredths(qint64 value);

    // The text the box shows. A box that is not visible lays out a new text
    // only once it is shown (an Open changes hundreds of boxes on pages
    // nobody is looking at); this is the text it shows then.
    QString text() const { return m_text; }
    // The inner field, showing that text (laid out now if it was not yet),
    // for those that read the field itself: assistive technology.
    QLineEdit* field();

    // The box's number rule: whole or two-decimal, range and step. Setting
    // it brings the value into the new range (rewriting the text if the
    // value changes); a box that shows a display-form text follows the new
    // form.
    zol::NumberRule rule() const;
    void setRule(const zol::NumberRule& rule);

    // True while the box shows a typed text that is not committed yet.
    bool hasUncommittedEdit() const;
    // The value as fileText() gives it once the typed text is committed,
    // read by the box's own rule as leaving the box reads it; the box is
    // left as it is.
    QString typedFileText() const;
    // Commits the typed text, as leaving the box does.
    void commitEdit() { commitTyped(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(double value);
    // The user changed the typed text (not committed yet).
    void textEdited();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Undo and Redo act on the typed text while it has a history of its
    // own; otherwise they are left to the window.
    bool event(QEvent* event) override;

private:
    // Applies the value rule to text that differs from the committed text.
    void applyText(const QString& text);
    // Commits whatever the user typed into the field; the field's own undo
    // history ends there.
    void commitTyped();
    // The value (in hundredths) that number gives after rounding and clamping.
    qint64 bounded(double number) const;
    // Stores a new value; rewrites the text when it changed and always when
    // forceText is set.
    void store(qint64 value, bool forceText);
    QString displayText(qint64 value) const;
    void showText(const QString& text);
    // Gives the inner field the text last shown, if it does not have it yet.
    void layOutText();

    // All numbers in hundredths.
    qint64 m_min = 0;
    qint64 m_max = 10000;
    qint64 m_step = 100;
    qint64 m_value = 0;
    bool m_integer = true;
    // Whether the starting "0" has been replaced by a display-form text.
    bool m_rewritten = false;
    // The text last committed; typed text differs from it until committed.
    QString m_text;
    // The inner field still shows an older text than m_text (the box was
    // hidden when the text changed).
    bool m_textPending = false;
};
