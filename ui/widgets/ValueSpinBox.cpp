#include "ValueSpinBox.h"

#include "AccessibleInterfaces.h"
#include "ValueRules.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>
#include <optional>

using zol::toHundredths;

ValueSpinBox::ValueSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    // Typed text is committed on leaving the field, never while typing.
    setKeyboardTracking(false);
    // The wheel never gives the box the focus: scrolling over a page full of
    // boxes scrolls the page (the window's wheel filter sees to the value).
    setFocusPolicy(Qt::StrongFocus);
    m_text = QStringLiteral("0");
    lineEdit()->setText(m_text);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ValueSpinBox::textEdited);
    // Assistive technology reads the box's step and sets its value by its rules.
    installAccessibleInterfaces();
}

void ValueSpinBox::setValue(double value) {
    if (std::isnan(value))
        return;
    store(bounded(value), false);
}

void ValueSpinBox::setText(const QString& text) {
    if (text == m_text) {
        showText(m_text); // drops anything typed but not committed
        return;
    }
    applyText(text);
}

void ValueSpinBox::setNumber(double number) {
    if (!std::isfinite(number))
        return;
    store(bounded(number), true);
}

void ValueSpinBox::applyText(const QString& text) {
    if (const std::optional<qint64> value = zol::numberFieldValue(rule(), text, QLocale()))
        store(*value, true);
    else
        showText(m_text);
}

void ValueSpinBox::commitTyped() {
    // Nothing can have been typed into a field that is not shown yet.
    if (m_textPending)
        return;
    const QString typed = lineEdit()->text();
    if (typed != m_text)
        applyText(typed);
    // What was typed is committed: undoing it is the window's from now on.
    QLineEdit* field = lineEdit();
    if (field->isUndoAvailable() || field->isRedoAvailable()) {
        const int cursor = field->cursorPosition();
        const int start = field->selectionStart();
        const int length = field->selectionLength();
        field->setText(field->text());
        if (start >= 0)
            field->setSelection(start, length);
        else
            field->setCursorPosition(cursor);
    }
}

bool ValueSpinBox::hasUncommittedEdit() const {
    return !m_textPending && lineEdit()->text() != m_text;
}

QString ValueSpinBox::typedFileText() const {
    if (!hasUncommittedEdit())
        return fileText();
    const std::optional<qint64> value =
        zol::numberFieldValue(rule(), lineEdit()->text(), QLocale());
    return value ? zol::numberFileText(rule(), *value) : fileText();
}

bool ValueSpinBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (undo || key->matches(QKeySequence::Redo)) {
            const QLineEdit* field = lineEdit();
            if (undo ? field->isUndoAvailable() : field->isRedoAvailable())
                event->accept();
            else
                event->ignore();
            return true;
        }
    }
    return QAbstractSpinBox::event(event);
}

zol::NumberRule ValueSpinBox::rule() const {
    return {m_integer, m_min, m_max, m_step};
}

void ValueSpinBox::setRule(const zol::NumberRule& rule) {
    m_integer = rule.whole;
    m_min = rule.minimum;
    m_max = std::max(rule.maximum, rule.minimum);
    m_step = std::max<qint64>(0, rule.step);
    store(bounded(value()), m_rewritten);
}

qint64 ValueSpinBox::bounded(double number) const {
    return zol::boundedNumber(rule(), number);
}

QString ValueSpinBox::fileText() const {
    // A box that still shows its starting "0" is written so.
    return m_rewritten ? zol::numberFileText(rule(), m_value) : QStringLiteral("0");
}

bool ValueSpinBox::showStartText() {
    if (m_min > 0 || m_max < 0)
        return false;
    store(0, false);
    m_rewritten = false;
    showText(QStringLiteral("0"));
    return true;
}

void ValueSpinBox::setHundredths(qint64 value) {
    store(std::clamp(value, m_min, m_max), true);
}

void ValueSpinBox::store(qint64 value, bool forceText) {
    const bool changed = value != m_value;
    m_value = value;
    if (changed || forceText) {
        m_rewritten = true;
        m_text = displayText(value);
        m_textPending = true;
    }
    if (changed) {
        // The new value is announced before the field lays out its text:
        // a screen reader then speaks the value and takes the field's cursor
        // and selection events that follow as already told (Orca otherwise
        // reads a step's newly selected text aloud before the value).
        QAccessibleValueChangeEvent event(this, this->value());
        QAccessible::updateAccessibility(&event);
    }
    if (isVisible())
        layOutText();
    if (changed)
        Q_EMIT valueChanged(this->value());
}

QString ValueSpinBox::displayText(qint64 value) const {
    return zol::numberText(rule(), value, QLocale().decimalPoint());
}

void ValueSpinBox::showText(const QString& text) {
    m_text = text;
    m_textPending = true;
    if (isVisible())
        layOutText();
}

void ValueSpinBox::layOutText() {
    if (!m_textPending)
        return;
    m_textPending = false;
    if (lineEdit()->text() != m_text)
        lineEdit()->setText(m_text);
}

QLineEdit* ValueSpinBox::field() {
    layOutText();
    return lineEdit();
}

void ValueSpinBox::showEvent(QShowEvent* event) {
    layOutText();
    QAbstractSpinBox::showEvent(event);
}

void ValueSpinBox::stepBy(int steps) {
    commitTyped();
    // Computed in hundredths, then brought to the bounds like any other value.
    const qint64 target = std::clamp(m_value + steps * m_step, m_min, m_max);
    store(bounded(target / 100.0), false);
    selectAll();
}

QAbstractSpinBox::StepEnabled ValueSpinBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (m_value < m_max)
        enabled |= StepUpEnabled;
    if (m_value > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State ValueSpinBox::validate(QString& input, int&) const {
    const QString decimalPoint = QLocale().decimalPoint();
    const zol::NumberRule numberRule = rule();
    const bool takesAll = std::all_of(input.cbegin(), input.cend(), [&](QChar c) {
        return zol::isNumberFieldCharacter(numberRule, c, decimalPoint);
    });
    // A second decimal mark is not taken: it would make the text no number.
    return takesAll && zol::hasOneDecimalMarkAtMost(input, decimalPoint) ? QValidator::Acceptable
                                                                         : QValidator::Invalid;
}

void ValueSpinBox::fixup(QString&) const {}

void ValueSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return commits the typed text and keeps the focus, as in a text
        // field: the next keys act on the same box. The text is selected,
        // so that typing replaces it.
        commitTyped();
        selectAll();
        event->accept();
        Q_EMIT editingFinished();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void ValueSpinBox::focusOutEvent(QFocusEvent* event) {
    commitTyped();
    QAbstractSpinBox::focusOutEvent(event);
}

QSize ValueSpinBox::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(fontMetrics());
    const int w = std::max(fm.horizontalAdvance(displayText(m_min)),
                           fm.horizontalAdvance(displayText(m_max))) +
                  fm.horizontalAdvance(u' ') + 4;
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt,
                                     QSize(w, lineEdit()->sizeHint().height()), this);
}

QSize ValueSpinBox::minimumSizeHint() const {
    return sizeHint();
}
