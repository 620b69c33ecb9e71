#include "SettingsBinding.h"

#include "AccessibleInterfaces.h"
#include "ConfigText.h"
#include "DspPanel.h"
#include "IOGrid.h"
#include "TextField.h"
#include "ValueForms.h"
#include "ValueSpinBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zol {
namespace {

// The text a list shows for an item.
QString shownText(const ListItem& item) {
    return item.translate
               ? QCoreApplication::translate("FileFormat", item.text.toUtf8().constData())
               : item.text;
}

// Names a bound control by the setting it holds ("Serial 1 baud rate"),
// beside its visible caption; a repeated line keeps the name of the line
// it repeats.
void nameControl(int line, QWidget* control) {
    if (settingsFileFormat()[size_t(line)].sameAs < 0)
        control->setAccessibleName(accessibleName(line));
}

// Puts a setting's value into its spin box. A box already showing the
// value is not touched (so a factory value of "0" leaves a box showing its
// starting "0"); the settings hold a number already in the box's range.
void showNumber(ValueSpinBox* spinBox, const FormatLine& line, const QString& value) {
    if (value == spinBox->fileText())
        return;
    if (const std::optional<qint64> number = heldNumber(line.number, value))
        spinBox->setHundredths(*number);
}

} // namespace

SettingsBinding::SettingsBinding() : m_bound(settingsFileFormat().size()) {
    // Lists and spin boxes tell assistive technology their names and steps.
    installAccessibleInterfaces();
}

SettingsBinding::Bound& SettingsBinding::boundFor(int line, ValueControl control) {
    if (line < 0 || line >= int(m_bound.size()))
        throw SettingsError(u"No line %1 to bind"_s.arg(line));
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    if (format.rule->control() != control)
        throw SettingsError(u"The line %1 needs another kind of control"_s.arg(format.key));
    return m_bound[size_t(line)];
}

void SettingsBinding::bind(Line line, QAbstractButton* box) {
    bindAt(lineIndex(line), box);
}

void SettingsBinding::bind(Line line, TextField* field) {
    const int index = lineIndex(line);
    boundFor(index, ValueControl::TextField).field = field;
    nameControl(index, field);
    const FormatLine& format = settingsFileFormat()[size_t(index)];
    field->setAddressField(format.address);
    field->setText(format.defaultValue);
}

void SettingsBinding::bind(Line line, QComboBox* list) {
    bindAt(lineIndex(line), list);
}

void SettingsBinding::bind(Line line, ValueSpinBox* spinBox) {
    bindAt(lineIndex(line), spinBox);
}

void SettingsBinding::bindAt(int line, QAbstractButton* box) {
    Bound& bound = boundFor(line, ValueControl::CheckBox);
    bound.button = box;
    nameControl(line, box);
    // A repeated line shows the box of the line it repeats, already set.
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    if (format.sameAs < 0)
        box->setChecked(isFlagSet(format.defaultValue));
}

void SettingsBinding::bindAt(int line, QComboBox* list) {
    boundFor(line, ValueControl::List).list = list;
    nameControl(line, list);
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    list->clear();
    for (int k = 0; k < int(format.items.size()); ++k) {
        const ListItem item = listItem(format, k);
        list->addItem(shownText(item), item.value);
    }
    list->setCurrentIndex(list->findData(format.defaultValue));
}

void SettingsBinding::bindAt(int line, ValueSpinBox* spinBox) {
    boundFor(line, ValueControl::SpinBox).spinBox = spinBox;
    nameControl(line, spinBox);
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    spinBox->setRule(format.number);
    showNumber(spinBox, format, format.defaultValue);
}

void SettingsBinding::bindSerialMode(QAbstractButton* rs232, QAbstractButton* rs422) {
    const int line = lineIndex(Line::SerialIsRs232);
    Bound& bound = boundFor(line, ValueControl::ModeButtons);
    bound.button = rs232;
    bound.companion = rs422;
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    (isFlagSet(format.defaultValue) ? rs232 : rs422)->setChecked(true);
}

void SettingsBinding::bindDigitalRows(IOGrid* grid) {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    // The rows start from the factory settings, each flag as it stands, as
    // every control starts: a disabled channel would show no other flag.
    Settings factory;
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        if (line.rule->control() != ValueControl::GridCell)
            continue;
        m_bound[i].grid = grid;
        const bool applies = digitalFlagRule(factory, int(i)) == DigitalFlagRule::Applies;
        grid->setCell(line.n, IOGrid::flagColumn(line.digitalFlag),
                      !applies                       ? DigitalValue::None
                      : isFlagSet(line.defaultValue) ? DigitalValue::Set
                                                     : DigitalValue::Clear);
    }
}

void SettingsBinding::bindDspPanel(const DspPanel& panel) {
    for (const DspPanel::LineControl& item : panel.lineControls())
        bindControl(lineIndex(item.line.id, item.line.n, item.line.j), item.control);
    // A repeated line shows the control of the line it repeats.
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        const int source = lines[size_t(i)].sameAs;
        if (source >= 0 && !holds(i) && holds(source))
            bindControl(i, control(source));
    }
}

void SettingsBinding::bindControl(int line, QWidget* control) {
    if (auto* box = qobject_cast<QAbstractButton*>(control))
        bindAt(line, box);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        bindAt(line, list);
    else if (auto* spinBox = qobject_cast<ValueSpinBox*>(control))
        bindAt(line, spinBox);
    else
        throw SettingsError(u"No kind of control to bind line %1 to"_s.arg(line));
}

QAbstractButton* SettingsBinding::companion(int line) const {
    return m_bound.at(size_t(line)).companion;
}

QWidget* SettingsBinding::control(int line) const {
    const Bound& b = m_bound.at(size_t(line));
    if (b.button)
        return b.button;
    if (b.field)
        return b.field;
    if (b.list)
        return b.list;
    if (b.spinBox)
        return b.spinBox;
    return b.grid;
}

QString SettingsBinding::value(int line) const {
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    const Bound& b = m_bound.at(size_t(line));
    if (b.grid)
        return flagText(b.grid->cell(format.n, IOGrid::flagColumn(format.digitalFlag)) ==
                        IOGrid::CellValue::Set);
    if (b.button)
        return flagText(b.button->isChecked());
    if (b.field)
        return b.field->text();
    if (b.list)
        return format.rule->itemValue(format, b.list->currentIndex());
    if (b.spinBox)
        return b.spinBox->fileText();
    return {};
}

void SettingsBinding::watchChanges(QObject* context, const std::function<void()>& changed) const {
    QSet<QWidget*> watched;
    for (int i = 0; i < int(m_bound.size()); ++i) {
        QWidget* shown = control(i);
        if (!shown || watched.contains(shown))
            continue;
        watched.insert(shown);
        const Bound& b = m_bound[size_t(i)];
        if (b.button)
            QObject::connect(b.button, &QAbstractButton::toggled, context, changed);
        else if (b.field)
            QObject::connect(b.field, &QLineEdit::textChanged, context, changed);
        else if (b.list)
            QObject::connect(b.list, &QComboBox::currentIndexChanged, context, changed);
        else if (b.spinBox)
            QObject::connect(b.spinBox, &ValueSpinBox::valueChanged, context, changed);
        else
            QObject::connect(b.grid, &QTableWidget::itemChanged, context, changed);
    }
}

void SettingsBinding::store(Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        // A repeated line shows the same control as the line it repeats.
        if (lines[i].sameAs >= 0 || !holds(int(i)))
            continue;
        settings.setValue(int(i), value(int(i)));
    }
}

void SettingsBinding::load(const Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        const Bound& b = m_bound[i];
        if (!line.read || !holds(int(i)))
            continue;
        const QString& value = settings.value(int(i));
        if (b.grid) {
            // A row is put in as a whole from its first line.
            if (line.digitalFlag == 0)
                b.grid->setRow(line.n, digitalRow(settings, line.n));
        } else if (b.companion) {
            // The page follows the mode through the buttons' own signals.
            (isFlagSet(value) ? b.button : b.companion)->setChecked(true);
        } else if (b.button) {
            // A change runs the box's own change handler.
            b.button->setChecked(isFlagSet(value));
        } else if (b.field) {
            // A field is touched only when its text changes.
            if (b.field->text() != value)
                b.field->setText(value);
        } else if (b.list) {
            // An item is found by what the file holds for it, never by the
            // text it shows.
            b.list->setCurrentIndex(line.rule->itemOf(line, value));
        } else if (b.spinBox) {
            showNumber(b.spinBox, line, value);
        }
    }
}

} // namespace zol
