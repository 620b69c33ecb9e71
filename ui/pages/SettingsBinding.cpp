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

// The control that shows a kind of value in the window.
enum class ValueControl {
    None,        // a fixed line: no control
    CheckBox,    // a box that is ticked or not
    ModeButtons, // two buttons of which one is chosen (the serial mode)
    TextField,
    List,
    SpinBox,
    GridCell, // a check cell of the digital I/O grid
};

namespace {

// The control each form of value needs.
ValueControl controlFor(ValueForm form) {
    switch (form) {
    case ValueForm::Fixed:
        return ValueControl::None;
    case ValueForm::Flag:
    case ValueForm::Serial2Enabled:
        return ValueControl::CheckBox;
    case ValueForm::SerialMode:
        return ValueControl::ModeButtons;
    case ValueForm::Text:
        return ValueControl::TextField;
    case ValueForm::ListText:
    case ValueForm::ListPosition:
        return ValueControl::List;
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber:
        return ValueControl::SpinBox;
    case ValueForm::GridFlag:
        return ValueControl::GridCell;
    }
    return ValueControl::None;
}

// The text a list shows for an item.
QString shownText(const ListItem& item) {
    return item.translate
               ? QCoreApplication::translate("FileFormat", item.text.toUtf8().constData())
               : item.text;
}

// Names a bound control by the setting it holds ("Serial 1 baud rate"),
// beside its visible caption; a repeated line keeps the name of the line
// it repeats.
void nameControl(const FormatLine& format, int line, QWidget* control) {
    if (format.repeatsLine < 0)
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

// A flag as the history's steps name it.
QString onOrOff(bool set) {
    return set ? QCoreApplication::translate("SettingsBinding", "on")
               : QCoreApplication::translate("SettingsBinding", "off");
}

} // namespace

// How the binding handles one kind of control, chosen once when a line is
// bound: configuring the control from its line, the value it holds as Save
// writes it, putting in a value Open read, and its change signal.
class ControlAdapter {
public:
    explicit ControlAdapter(QWidget* control) : m_control(control) {}
    virtual ~ControlAdapter() = default;

    QWidget* control() const { return m_control; }
    virtual QAbstractButton* otherModeButton() const { return nullptr; }

    // Sets up the control for the line at index: its items, number rule,
    // name and start value, the line's factory value.
    virtual void configure(const FormatLine& format, int index) const = 0;
    virtual QString value(const FormatLine& format) const = 0;
    // Puts the value of the line at index in settings into the control,
    // through the control's own rules and change handlers.
    virtual void load(const FormatLine& format, const Settings& settings, int index) const = 0;
    // Puts a value back exactly as the control held it.
    virtual void restore(const FormatLine& format, const Settings& settings, int index) const {
        load(format, settings, index);
    }
    // Calls changed with the line whose value may have changed (index is the
    // first line bound to the control); typed for a text the user changes.
    virtual void watch(QObject* context, int index,
                       const std::function<void(int line)>& changed) const = 0;
    virtual void watchTyping(QObject*, const std::function<void()>&) const {}

    // The edit still being typed, as the control would commit it now.
    virtual std::optional<QString> uncommittedValue(const FormatLine&) const { return {}; }
    virtual void commitEdit() const {}
    virtual void discardEdit() const {}
    virtual QString shownValue(const FormatLine& format) const { return value(format); }
    virtual void focus(const FormatLine&) const { m_control->setFocus(Qt::OtherFocusReason); }
    virtual bool mergesChanges() const { return false; }

private:
    QWidget* m_control;
};

namespace {

// A flag's check box; a repeated line shows the box of the line it repeats,
// already set.
class CheckBoxAdapter final : public ControlAdapter {
public:
    explicit CheckBoxAdapter(QAbstractButton* box) : ControlAdapter(box), m_box(box) {}
    void configure(const FormatLine& format, int index) const override {
        nameControl(format, index, m_box);
        if (format.repeatsLine < 0)
            m_box->setChecked(isFlagSet(format.defaultValue));
    }
    QString value(const FormatLine&) const override { return flagText(m_box->isChecked()); }
    // A change runs the box's own change handler.
    void load(const FormatLine&, const Settings& settings, int index) const override {
        m_box->setChecked(isFlagSet(settings.value(index)));
    }
    void watch(QObject* context, int index,
               const std::function<void(int)>& changed) const override {
        QObject::connect(m_box, &QAbstractButton::toggled, context, [=] { changed(index); });
    }
    QString shownValue(const FormatLine&) const override { return onOrOff(m_box->isChecked()); }

private:
    QAbstractButton* m_box;
};

// The serial mode: two exclusive buttons, RS232 and RS422 / RS485.
class ModeButtonsAdapter final : public ControlAdapter {
public:
    ModeButtonsAdapter(QAbstractButton* rs232, QAbstractButton* rs422)
        : ControlAdapter(rs232), m_rs232(rs232), m_rs422(rs422) {}
    QAbstractButton* otherModeButton() const override { return m_rs422; }
    // The buttons say the two modes' names; the factory's mode is chosen.
    void configure(const FormatLine&, int) const override {
        static const Settings factory;
        m_rs232->setText(serialModeName(true));
        m_rs422->setText(serialModeName(false));
        (isRs232(factory) ? m_rs232 : m_rs422)->setChecked(true);
    }
    QString value(const FormatLine&) const override { return flagText(m_rs232->isChecked()); }
    // The page follows the mode through the buttons' own signals.
    void load(const FormatLine&, const Settings& settings, int) const override {
        (isRs232(settings) ? m_rs232 : m_rs422)->setChecked(true);
    }
    void watch(QObject* context, int index,
               const std::function<void(int)>& changed) const override {
        QObject::connect(m_rs232, &QAbstractButton::toggled, context, [=] { changed(index); });
    }
    QString shownValue(const FormatLine&) const override {
        return (m_rs232->isChecked() ? m_rs232 : m_rs422)->text();
    }
    // The chosen button takes the focus.
    void focus(const FormatLine&) const override {
        (m_rs232->isChecked() ? m_rs232 : m_rs422)->setFocus(Qt::OtherFocusReason);
    }

private:
    QAbstractButton* m_rs232;
    QAbstractButton* m_rs422;
};

class TextFieldAdapter final : public ControlAdapter {
public:
    explicit TextFieldAdapter(TextField* field) : ControlAdapter(field), m_field(field) {}
    void configure(const FormatLine& format, int index) const override {
        nameControl(format, index, m_field);
        m_field->setAddressField(format.address);
        m_field->setText(format.defaultValue);
    }
    QString value(const FormatLine&) const override { return m_field->text(); }
    // A field is touched only when its text changes.
    void load(const FormatLine&, const Settings& settings, int index) const override {
        const QString& value = settings.value(index);
        if (m_field->text() != value)
            m_field->setText(value);
    }
    // A text set by a command counts at once, a typed one once committed.
    void watch(QObject* context, int index,
               const std::function<void(int)>& changed) const override {
        QObject::connect(m_field, &QLineEdit::textChanged, context, [=] { changed(index); });
        QObject::connect(m_field, &QLineEdit::editingFinished, context, [=] { changed(index); });
    }
    void watchTyping(QObject* context, const std::function<void()>& typed) const override {
        QObject::connect(m_field, &QLineEdit::textEdited, context, typed);
    }
    std::optional<QString> uncommittedValue(const FormatLine&) const override {
        if (!m_field->hasUncommittedEdit())
            return {};
        return m_field->text();
    }
    void commitEdit() const override { m_field->commitEdit(); }

private:
    TextField* m_field;
};

// A list's items carry what the file holds for them as item data; an item
// is found by that, never by the text it shows.
class ListAdapter final : public ControlAdapter {
public:
    explicit ListAdapter(QComboBox* list) : ControlAdapter(list), m_list(list) {}
    void configure(const FormatLine& format, int index) const override {
        nameControl(format, index, m_list);
        m_list->clear();
        for (int k = 0; k < int(format.items.size()); ++k) {
            const ListItem item = listItem(format, k);
            m_list->addItem(shownText(item), item.value);
        }
        m_list->setCurrentIndex(m_list->findData(format.defaultValue));
    }
    QString value(const FormatLine& format) const override {
        return format.rule->itemValue(format, m_list->currentIndex());
    }
    void load(const FormatLine& format, const Settings& settings, int index) const override {
        m_list->setCurrentIndex(format.rule->itemOf(format, settings.value(index)));
    }
    void watch(QObject* context, int index,
               const std::function<void(int)>& changed) const override {
        QObject::connect(m_list, &QComboBox::currentIndexChanged, context, [=] { changed(index); });
    }
    QString shownValue(const FormatLine&) const override { return m_list->currentText(); }

private:
    QComboBox* m_list;
};

class SpinBoxAdapter final : public ControlAdapter {
public:
    explicit SpinBoxAdapter(ValueSpinBox* spinBox) : ControlAdapter(spinBox), m_spinBox(spinBox) {}
    void configure(const FormatLine& format, int index) const override {
        nameControl(format, index, m_spinBox);
        m_spinBox->setRule(format.number);
        showNumber(m_spinBox, format, format.defaultValue);
    }
    QString value(const FormatLine&) const override { return m_spinBox->fileText(); }
    void load(const FormatLine& format, const Settings& settings, int index) const override {
        showNumber(m_spinBox, format, settings.value(index));
    }
    void restore(const FormatLine& format, const Settings& settings, int index) const override {
        const QString& value = settings.value(index);
        if (value == u"0"_s && value != m_spinBox->fileText() && m_spinBox->showStartText())
            return;
        load(format, settings, index);
    }
    void watch(QObject* context, int index,
               const std::function<void(int)>& changed) const override {
        QObject::connect(m_spinBox, &ValueSpinBox::valueChanged, context, [=] { changed(index); });
    }
    void watchTyping(QObject* context, const std::function<void()>& typed) const override {
        QObject::connect(m_spinBox, &ValueSpinBox::textEdited, context, typed);
    }
    std::optional<QString> uncommittedValue(const FormatLine&) const override {
        if (!m_spinBox->hasUncommittedEdit())
            return {};
        return m_spinBox->typedFileText();
    }
    void commitEdit() const override { m_spinBox->commitEdit(); }
    // Setting the committed text again drops the typed one.
    void discardEdit() const override {
        if (m_spinBox->hasUncommittedEdit())
            m_spinBox->setText(m_spinBox->text());
    }
    QString shownValue(const FormatLine&) const override { return m_spinBox->text(); }
    bool mergesChanges() const override { return true; }

private:
    ValueSpinBox* m_spinBox;
};

// The digital I/O grid, shared by the four lines of each of its rows.
class GridAdapter final : public ControlAdapter {
public:
    explicit GridAdapter(IOGrid* grid) : ControlAdapter(grid), m_grid(grid) {}
    // The rows start from the factory settings, each flag as it stands. A
    // row is put in as a whole from its first line.
    void configure(const FormatLine& format, int) const override {
        if (format.digitalFlag == DigitalFlag::Enabled)
            m_grid->setRow(format.familyIndex, startDigitalRow(format.familyIndex));
    }
    QString value(const FormatLine& format) const override {
        return flagText(m_grid->cell(format.familyIndex, IOGrid::flagColumn(*format.digitalFlag)) ==
                        IOGrid::CellValue::Set);
    }
    // A row is put in as a whole from its first line.
    void load(const FormatLine& format, const Settings& settings, int) const override {
        if (format.digitalFlag == DigitalFlag::Enabled)
            m_grid->setRow(format.familyIndex, digitalRow(settings, format.familyIndex));
    }
    // The line of the cell that changed.
    void watch(QObject* context, int, const std::function<void(int)>& changed) const override {
        QObject::connect(m_grid, &QTableWidget::itemChanged, context, [=](QTableWidgetItem* item) {
            const int line = lineOfCell(item->row(), item->column());
            if (line >= 0)
                changed(line);
        });
    }
    QString shownValue(const FormatLine& format) const override {
        return onOrOff(m_grid->cell(format.familyIndex, IOGrid::flagColumn(*format.digitalFlag)) ==
                       IOGrid::CellValue::Set);
    }
    void focus(const FormatLine& format) const override {
        m_grid->setCurrentCell(format.familyIndex, IOGrid::flagColumn(*format.digitalFlag));
        m_grid->setFocus(Qt::OtherFocusReason);
    }

private:
    static int lineOfCell(int row, int column) {
        const std::optional<DigitalFlag> flag = IOGrid::columnFlag(column);
        return flag && row >= 0 && row < kDigitalChannels ? digitalLine(row, *flag) : -1;
    }

    IOGrid* m_grid;
};

} // namespace

SettingsBinding::SettingsBinding() : m_bound(settingsFileFormat().size()) {
    // Lists and spin boxes tell assistive technology their names and steps.
    installAccessibleInterfaces();
}

SettingsBinding::~SettingsBinding() = default;

void SettingsBinding::bindAdapter(int line, ValueControl kind,
                                  std::shared_ptr<const ControlAdapter> adapter) {
    if (line < 0 || line >= int(m_bound.size()))
        throw SettingsError(u"No line %1 to bind"_s.arg(line));
    const FormatLine& format = settingsFileFormat()[size_t(line)];
    if (controlFor(format.form) != kind)
        throw SettingsError(u"The line %1 needs another kind of control"_s.arg(format.key));
    adapter->configure(format, line);
    m_bound[size_t(line)] = std::move(adapter);
}

void SettingsBinding::bind(Line line, QAbstractButton* box) {
    bindAdapter(lineIndex(line), ValueControl::CheckBox, std::make_shared<CheckBoxAdapter>(box));
}

void SettingsBinding::bind(Line line, TextField* field) {
    bindAdapter(lineIndex(line), ValueControl::TextField,
                std::make_shared<TextFieldAdapter>(field));
}

void SettingsBinding::bind(Line line, QComboBox* list) {
    bindAdapter(lineIndex(line), ValueControl::List, std::make_shared<ListAdapter>(list));
}

void SettingsBinding::bind(Line line, ValueSpinBox* spinBox) {
    bindAdapter(lineIndex(line), ValueControl::SpinBox, std::make_shared<SpinBoxAdapter>(spinBox));
}

void SettingsBinding::bindSerialMode(QAbstractButton* rs232, QAbstractButton* rs422) {
    bindAdapter(lineIndex(Line::SerialIsRs232), ValueControl::ModeButtons,
                std::make_shared<ModeButtonsAdapter>(rs232, rs422));
}

void SettingsBinding::bindDigitalRows(IOGrid* grid) {
    const auto adapter = std::make_shared<GridAdapter>(grid);
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        if (controlFor(lines[size_t(i)].form) == ValueControl::GridCell)
            bindAdapter(i, ValueControl::GridCell, adapter);
    }
}

void SettingsBinding::bindDspPanel(const DspPanel& panel) {
    for (const DspPanel::LineControl& item : panel.lineControls())
        bindControl(lineIndex(item.line.id, item.line.familyIndex, item.line.subFamilyIndex),
                    item.control);
    // A repeated line shows the control of the line it repeats.
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        const int source = lines[size_t(i)].repeatsLine;
        if (source >= 0 && !holds(i) && holds(source))
            bindControl(i, control(source));
    }
}

void SettingsBinding::bindControl(int line, QWidget* control) {
    if (auto* box = qobject_cast<QAbstractButton*>(control))
        bindAdapter(line, ValueControl::CheckBox, std::make_shared<CheckBoxAdapter>(box));
    else if (auto* list = qobject_cast<QComboBox*>(control))
        bindAdapter(line, ValueControl::List, std::make_shared<ListAdapter>(list));
    else if (auto* spinBox = qobject_cast<ValueSpinBox*>(control))
        bindAdapter(line, ValueControl::SpinBox, std::make_shared<SpinBoxAdapter>(spinBox));
    else
        throw SettingsError(u"No kind of control to bind line %1 to"_s.arg(line));
}

QAbstractButton* SettingsBinding::otherModeButton(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound ? bound->otherModeButton() : nullptr;
}

QWidget* SettingsBinding::control(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound ? bound->control() : nullptr;
}

QString SettingsBinding::value(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound ? bound->value(settingsFileFormat()[size_t(line)]) : QString();
}

void SettingsBinding::watchChanges(QObject* context, const std::function<void(int line)>& changed,
                                   const std::function<void()>& typed) const {
    // A control is watched once, however many lines it shows.
    QSet<QWidget*> watched;
    for (int i = 0; i < int(m_bound.size()); ++i) {
        const std::shared_ptr<const ControlAdapter>& bound = m_bound[size_t(i)];
        if (!bound || watched.contains(bound->control()))
            continue;
        watched.insert(bound->control());
        bound->watch(context, i, changed);
        if (typed)
            bound->watchTyping(context, typed);
    }
}

std::optional<QString> SettingsBinding::uncommittedValue(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound ? bound->uncommittedValue(settingsFileFormat()[size_t(line)]) : std::nullopt;
}

void SettingsBinding::storeCommitted(Settings& settings, const Settings& committed) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].repeatsLine >= 0 || !m_bound[i])
            continue;
        settings.setValue(int(i), m_bound[i]->uncommittedValue(lines[i])
                                      ? committed.value(int(i))
                                      : m_bound[i]->value(lines[i]));
    }
}

void SettingsBinding::commitEdits() const {
    for (const std::shared_ptr<const ControlAdapter>& bound : m_bound) {
        if (bound)
            bound->commitEdit();
    }
}

void SettingsBinding::discardEdits() const {
    for (const std::shared_ptr<const ControlAdapter>& bound : m_bound) {
        if (bound)
            bound->discardEdit();
    }
}

QString SettingsBinding::shownValue(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound ? bound->shownValue(settingsFileFormat()[size_t(line)]) : QString();
}

void SettingsBinding::focus(int line) const {
    if (const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line)))
        bound->focus(settingsFileFormat()[size_t(line)]);
}

bool SettingsBinding::mergesChanges(int line) const {
    const std::shared_ptr<const ControlAdapter>& bound = m_bound.at(size_t(line));
    return bound && bound->mergesChanges();
}

void SettingsBinding::store(Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        // A repeated line shows the same control as the line it repeats.
        if (lines[i].repeatsLine >= 0 || !m_bound[i])
            continue;
        settings.setValue(int(i), m_bound[i]->value(lines[i]));
    }
}

void SettingsBinding::load(const Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].openReads && m_bound[i])
            m_bound[i]->load(lines[i], settings, int(i));
    }
}

void SettingsBinding::restore(const Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].openReads && m_bound[i])
            m_bound[i]->restore(lines[i], settings, int(i));
    }
}

} // namespace zol
