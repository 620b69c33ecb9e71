// Moves the settings between the controls and the settings file's text by
// walking the file's format table: one loop writes the 270 lines, one puts
// them back.
#include "SettingsIO.h"

#include "ConfigText.h"
#include "DSPConfig.h"
#include "DspFrame.h"
#include "IOGrid.h"
#include "SpinBox.h"
#include "TextField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLocale>

#include <cmath>

namespace zol {
namespace {

// Every control of the window by its name, leaving out the DSP panel, whose
// controls are found through the panel itself.
void collectControls(const QObject* parent, const QObject* panel,
                     QHash<QString, QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        if (child == panel || !child->isWidgetType())
            continue;
        const QString name = child->objectName();
        if (!name.isEmpty() && !controls.contains(name))
            controls.insert(name, static_cast<QWidget*>(child));
        collectControls(child, panel, controls);
    }
}

// The grid's cell texts for a clear flag, by column; a set flag is the
// line's own setText.
QString clearCellText(int column) {
    switch (column) {
    case IOGrid::CheckColumnEnabled:
    case IOGrid::CheckColumnInvert:
        return QStringLiteral("f");
    case IOGrid::StringColumnIO:
        return QStringLiteral("Input");
    case IOGrid::StringColumnDefault:
        return QStringLiteral("Off");
    default:
        return {};
    }
}

// Equal texts, where the letters A to Z match their lower-case forms; no
// other character is folded.
bool sameIgnoringAsciiCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) -> char16_t {
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    }
    return true;
}

// A decimal integer: an optional sign and at least one digit, nothing else.
std::optional<int> readInteger(const QString& value) {
    qsizetype i = value.startsWith(u'+') || value.startsWith(u'-') ? 1 : 0;
    if (i == value.size())
        return std::nullopt;
    for (; i < value.size(); ++i) {
        if (value[i] < u'0' || value[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// "0, 1 or 2" for a list of three items.
QString positionsOf(const QComboBox* list) {
    const int count = list->count();
    if (count == 0)
        return QStringLiteral("none");
    QString text = QStringLiteral("0");
    for (int i = 1; i < count; ++i)
        text +=
            (i == count - 1 ? QStringLiteral(" or ") : QStringLiteral(", ")) + QString::number(i);
    return text;
}

QString numberText(const ValueSpinBox* box, ValueForm form) {
    if (form == ValueForm::WholeNumber)
        return QString::number(std::llround(box->value()));
    // A two-decimal box that still shows its starting "0" is written so.
    if (box->showsStartText())
        return QStringLiteral("0");
    return DecimalFileText(box->value());
}

// The value rule of a spin box for a value from a file: a value equal to the
// box's text changes nothing, the empty value gives the minimum, a value that
// is not a number keeps the box as it is.
void putNumber(ValueSpinBox* box, const QString& value) {
    if (value.isEmpty() || value == box->text()) {
        box->setText(value);
        return;
    }
    if (const std::optional<double> number = ReadFileNumber(value))
        box->setNumber(*number);
}

void putListText(QComboBox* list, const QString& value) {
    for (int i = 0; i < list->count(); ++i) {
        if (sameIgnoringAsciiCase(list->itemText(i), value)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

// A digital I/O row from its four lines, first (column 1) to last (column 4).
void putGridRow(IOGrid* grid, const FormatLine* row, const QString& text) {
    const int r = row[0].gridRow;
    const auto cell = [&](int i) {
        return IsFlagSet(GetKeyValue(row[i].key, text)) ? row[i].setText
                                                        : clearCellText(row[i].gridColumn);
    };
    if (!IsFlagSet(GetKeyValue(row[0].key, text))) {
        grid->setCellText(r, row[0].gridColumn, clearCellText(row[0].gridColumn));
        for (int i = 1; i < 4; ++i)
            grid->setCellText(r, row[i].gridColumn, QString());
        return;
    }
    grid->setCellText(r, row[0].gridColumn, row[0].setText);
    const QString direction = cell(1);
    grid->setCellText(r, row[1].gridColumn, direction);
    grid->setCellText(r, row[2].gridColumn, cell(2));
    // Only an output has a default.
    grid->setCellText(r, row[3].gridColumn, direction == row[1].setText ? cell(3) : QString());
}

// The four lines of the digital I/O row that starts at index first.
const FormatLine* gridRowAt(const std::vector<FormatLine>& lines, size_t first) {
    if (first + 4 > lines.size())
        throw SettingsError(
            QStringLiteral("Incomplete digital I/O row at %1").arg(lines[first].key));
    for (size_t i = 0; i < 4; ++i) {
        const FormatLine& line = lines[first + i];
        if (line.form != ValueForm::GridFlag || line.gridRow != lines[first].gridRow ||
            line.gridColumn != int(i) + 1)
            throw SettingsError(
                QStringLiteral("Incomplete digital I/O row at %1").arg(lines[first].key));
    }
    return &lines[first];
}

} // namespace

SettingsControls::SettingsControls(QWidget* window, const TFormDSPConfig* panel) : m_panel(panel) {
    if (window)
        collectControls(window, panel, m_window);
}

QWidget* SettingsControls::find(const FormatLine& line, const QString& name) const {
    switch (line.scope) {
    case ControlScope::Window:
    case ControlScope::Grid:
        return m_window.value(name);
    case ControlScope::Panel:
        return m_panel ? m_panel->FindComponent(name) : nullptr;
    case ControlScope::Frame: {
        const auto* frame =
            m_panel ? qobject_cast<const DspFrame*>(m_panel->FindComponent(line.frame)) : nullptr;
        if (!frame)
            throw SettingsError(
                QStringLiteral("No frame %1 for the line %2").arg(line.frame, line.key));
        return frame->FindComponent(name);
    }
    case ControlScope::None:
        break;
    }
    return nullptr;
}

template <class T> T* SettingsControls::as(const FormatLine& line, const QString& name) const {
    if (auto* control = qobject_cast<T*>(find(line, name)))
        return control;
    const QString where =
        line.scope == ControlScope::Frame ? QStringLiteral(" in ") + line.frame : QString();
    throw SettingsError(
        QStringLiteral("No control %1%2 for the line %3").arg(name, where, line.key));
}

QAbstractButton* SettingsControls::button(const FormatLine& line) const {
    return as<QAbstractButton>(line, line.control);
}

QAbstractButton* SettingsControls::companion(const FormatLine& line) const {
    return as<QAbstractButton>(line, line.companion);
}

TextField* SettingsControls::textField(const FormatLine& line) const {
    return as<TextField>(line, line.control);
}

QComboBox* SettingsControls::list(const FormatLine& line) const {
    return as<QComboBox>(line, line.control);
}

ValueSpinBox* SettingsControls::spinBox(const FormatLine& line) const {
    return as<ValueSpinBox>(line, line.control);
}

IOGrid* SettingsControls::grid(const FormatLine& line) const {
    return as<IOGrid>(line, line.control);
}

void SettingsControls::checkAll() const {
    for (const FormatLine& line : SettingsFileFormat()) {
        switch (line.form) {
        case ValueForm::Fixed:
            break;
        case ValueForm::Flag:
            button(line);
            break;
        case ValueForm::SerialMode:
        case ValueForm::Serial2Enabled:
            button(line);
            companion(line);
            break;
        case ValueForm::Text:
            textField(line);
            break;
        case ValueForm::ListText:
        case ValueForm::ListPosition:
            list(line);
            break;
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            spinBox(line);
            break;
        case ValueForm::GridFlag:
            grid(line);
            break;
        }
    }
}

QString BuildSettingsText(const SettingsControls& controls) {
    QString text;
    text.reserve(6 * 1024);
    for (const FormatLine& line : SettingsFileFormat()) {
        QString value;
        switch (line.form) {
        case ValueForm::Fixed:
            value = line.fixedValue;
            break;
        case ValueForm::Flag:
        case ValueForm::SerialMode:
            value = FlagText(controls.button(line)->isChecked());
            break;
        case ValueForm::Serial2Enabled:
            // Port 2 is offered in RS232 mode only; otherwise it is written off.
            value = FlagText(controls.companion(line)->isChecked() &&
                             controls.button(line)->isChecked());
            break;
        case ValueForm::Text:
            value = controls.textField(line)->text();
            break;
        case ValueForm::ListText:
        case ValueForm::ListPosition: {
            const QComboBox* list = controls.list(line);
            if (list->currentIndex() < 0)
                throw SettingsError(
                    QStringLiteral("%1 has no item selected").arg(list->objectName()));
            value = line.form == ValueForm::ListText ? list->currentText()
                                                     : QString::number(list->currentIndex());
            break;
        }
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            value = numberText(controls.spinBox(line), line.form);
            break;
        case ValueForm::GridFlag:
            value = FlagText(controls.grid(line)->cellText(line.gridRow, line.gridColumn) ==
                             line.setText);
            break;
        }
        text += line.key;
        text += value;
        text += u'\n';
    }
    return text;
}

const FormatLine* FirstUnsetList(const SettingsControls& controls) {
    for (const FormatLine& line : SettingsFileFormat()) {
        if (line.form == ValueForm::ListText && controls.list(line)->currentIndex() < 0)
            return &line;
    }
    return nullptr;
}

QString CheckSettingsText(const QString& text, const SettingsControls& controls) {
    for (const FormatLine& line : SettingsFileFormat()) {
        if (line.form != ValueForm::ListPosition || !line.read)
            continue;
        const QString value = GetKeyValue(line.key, text);
        const std::optional<int> position = readInteger(value);
        if (!position)
            return QStringLiteral("'%1' is not a valid integer value for Integer type").arg(value);
        const QComboBox* list = controls.list(line);
        if (*position < 0 || *position >= list->count())
            return QStringLiteral("'%1' is not a valid value for %2 (allowed: %3)")
                .arg(value, line.key, positionsOf(list));
    }
    return {};
}

void ApplySettingsText(const QString& text, const SettingsControls& controls,
                       const std::function<void(bool rs232)>& showSerialMode) {
    const std::vector<FormatLine>& lines = SettingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        if (!line.read || line.form == ValueForm::Fixed)
            continue;
        const auto value = [&] { return GetKeyValue(line.key, text); };
        switch (line.form) {
        case ValueForm::Fixed:
            break;
        case ValueForm::Flag:
        case ValueForm::Serial2Enabled:
            // A change runs the box's own change handler.
            controls.button(line)->setChecked(IsFlagSet(value()));
            break;
        case ValueForm::SerialMode: {
            // Choosing a mode button from here runs no click handler.
            const bool rs232 = IsFlagSet(value());
            (rs232 ? controls.button(line) : controls.companion(line))->setChecked(true);
            if (showSerialMode)
                showSerialMode(rs232);
            break;
        }
        case ValueForm::Text:
            controls.textField(line)->setText(value());
            break;
        case ValueForm::ListText:
            putListText(controls.list(line), value());
            break;
        case ValueForm::ListPosition:
            // Checked beforehand to be a position of the list.
            controls.list(line)->setCurrentIndex(readInteger(value()).value_or(-1));
            break;
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            putNumber(controls.spinBox(line), value());
            break;
        case ValueForm::GridFlag:
            // A row is put in as a whole from its first line; its other
            // lines follow it in the table.
            if (line.gridColumn == 1)
                putGridRow(controls.grid(line), gridRowAt(lines, i), text);
            break;
        }
    }
}

QString DecimalFileText(double value) {
    const long long hundredths = std::llround(value * 100.0);
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    QString text;
    if (hundredths < 0)
        text += u'-';
    text += QString::number(magnitude / 100);
    text += u'.';
    text += QString::number(magnitude % 100).rightJustified(2, u'0');
    return text;
}

std::optional<double> ReadFileNumber(const QString& value) {
    QString s = value.trimmed();
    s.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(s, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace zol
