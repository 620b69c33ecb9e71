#include "SpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double x) {
    if (std::abs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// Whole hundredths of x; far beyond any range the program uses is kept to
// what a qint64 holds.
qint64 toHundredths(double x) {
    constexpr double limit = 1e15;
    return qint64(roundHalfEven(std::clamp(x * 100.0, -limit, limit)));
}

// Reads text as a number in the user's locale: surrounding blanks and the
// locale's thousands separators are dropped first. Gives nothing when the
// text is not a finite number.
std::optional<double> readNumber(const QString& text) {
    const QLocale locale;
    QString s = text.trimmed();
    if (!locale.groupSeparator().isEmpty())
        s.remove(locale.groupSeparator());
    // Bring the locale's signs and decimal separator to the C form, then read
    // that strictly.
    const auto toC = [&s](const QString& local, QStringView c) {
        if (!local.isEmpty() && local != c)
            s.replace(local, c.toString());
    };
    toC(locale.decimalPoint(), u".");
    toC(locale.negativeSign(), u"-");
    toC(locale.positiveSign(), u"+");
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(s, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

ValueSpinBox::ValueSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    // Typed text is committed on leaving the field, never while typing.
    setKeyboardTracking(false);
    // The wheel never gives the box the focus: scrolling over a page full of
    // boxes scrolls the page and changes no value.
    setFocusPolicy(Qt::StrongFocus);
    m_text = QStringLiteral("0");
    lineEdit()->setText(m_text);
}

void ValueSpinBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void ValueSpinBox::setIntegerValues(bool integer) {
    if (integer == m_integer)
        return;
    m_integer = integer;
    // Once the box shows a display-form text, that text follows the new form.
    store(bounded(value()), m_rewritten);
}

void ValueSpinBox::setMinimum(double min) {
    m_min = toHundredths(min);
    m_max = std::max(m_max, m_min);
    store(bounded(value()), false);
}

void ValueSpinBox::setMaximum(double max) {
    m_max = toHundredths(max);
    m_min = std::min(m_min, m_max);
    store(bounded(value()), false);
}

void ValueSpinBox::setRange(double min, double max) {
    m_min = toHundredths(min);
    m_max = std::max(toHundredths(max), m_min);
    store(bounded(value()), false);
}

void ValueSpinBox::setSingleStep(double step) {
    m_step = std::max<qint64>(0, toHundredths(step));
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
    if (text.isEmpty()) {
        store(m_min, true);
        return;
    }
    const std::optional<double> number = readNumber(text);
    if (!number) {
        showText(m_text);
        return;
    }
    store(bounded(*number), true);
}

void ValueSpinBox::commitTyped() {
    const QString typed = lineEdit()->text();
    if (typed != m_text)
        applyText(typed);
}

qint64 ValueSpinBox::bounded(double number) const {
    // The bounds lie on the value grid, so clamping before rounding gives the
    // same result as rounding first, and keeps huge numbers in range.
    number = std::clamp(number, m_min / 100.0, m_max / 100.0);
    const qint64 v = m_integer ? qint64(roundHalfEven(number)) * 100 : toHundredths(number);
    return std::clamp(v, m_min, m_max);
}

void ValueSpinBox::store(qint64 value, bool forceText) {
    const bool changed = value != m_value;
    m_value = value;
    if (changed || forceText) {
        m_rewritten = true;
        showText(displayText(value));
    }
    if (changed)
        Q_EMIT valueChanged(this->value());
}

QString ValueSpinBox::displayText(qint64 value) const {
    if (m_integer)
        return QString::number(qint64(roundHalfEven(value / 100.0)));
    const qint64 magnitude = value < 0 ? -value : value;
    QString s;
    if (value < 0)
        s += u'-';
    s += QString::number(magnitude / 100);
    s += QLocale().decimalPoint();
    s += QString::number(magnitude % 100).rightJustified(2, u'0');
    return s;
}

void ValueSpinBox::showText(const QString& text) {
    m_text = text;
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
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
    for (const QChar ch : input) {
        if ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-')
            continue;
        if (!m_integer && (ch == u'.' || ch == u',' || decimalPoint.contains(ch)))
            continue;
        return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void ValueSpinBox::fixup(QString&) const {}

void ValueSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return leaves the field; leaving commits the typed text.
        commitTyped();
        clearFocus();
        event->accept();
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
