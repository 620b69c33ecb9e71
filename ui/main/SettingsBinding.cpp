/*
 * Ties the lines of the settings file format to the controls that show them, and copies values
 * both ways between those controls and a Settings object. The constructor looks up each line's
 * control by scope and name, and throws SettingsError at the first one that is missing or of the
 * wrong class. What it finds is kept in m_bound at the line's own index in SettingsFileFormat(),
 * so store(), load() and control() need no further search. The pointers are plain ones, so the
 * controls must exist for as long as the binding is used.
 */
#include "SettingsBinding.h"

#include "ConfigText.h"
#include "DSPConfig.h"
#include "DspFrame.h"
#include "IOGrid.h"
#include "SpinBox.h"
#include "TextField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>

namespace zol {
namespace {

// Every control of the window by its name, leaving out the DSP panel, whose
// controls are found through the panel itself.
void collectControls(const QObject* parent, const QObject* panel,
                     QHash<QString, QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        // A skipped child takes its whole subtree with it, so a widget below a non-widget object
        // is not found either.
        if (child == panel || !child->isWidgetType())
            continue;
        const QString name = child->objectName();
        // The first control met under a name keeps it, a parent before its children; later
        // duplicates are ignored. An unnamed widget is not listed, but its children are still
        // searched.
        if (!name.isEmpty() && !controls.contains(name))
            controls.insert(name, static_cast<QWidget*>(child));
        collectControls(child, panel, controls);
    }
}

// The grid's cell texts: a set flag is the line's own setText; a clear one
// is, by column, "f", "Input", "f" and "Off".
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

// Looks controls up while the binding is built. The window's names are gathered once into a hash,
// so the tree is not walked again for each line; the panel and its frames are asked through
// FindComponent().
class Finder {
public:
    Finder(QWidget* window, const TFormDSPConfig* panel) : m_panel(panel) {
        // Without a window the hash stays empty, and the first line of Window or Grid scope then
        // fails in find().
        if (window)
            collectControls(window, panel, m_window);
    }

    template <class T> T* find(const FormatLine& line, const QString& name) const {
        // The cast gives null both for a missing control and for one of another class, so both end
        // in the same error.
        if (auto* control = qobject_cast<T*>(lookUp(line, name)))
            return control;
        const QString where =
            line.scope == ControlScope::Frame ? QStringLiteral(" in ") + line.frame : QString();
        throw SettingsError(
            QStringLiteral("No control %1%2 for the line %3").arg(name, where, line.key));
    }

private:
    QWidget* lookUp(const FormatLine& line, const QString& name) const {
        switch (line.scope) {
        case ControlScope::Window:
        case ControlScope::Grid:
            return m_window.value(name);
        case ControlScope::Panel:
            return m_panel ? m_panel->FindComponent(name) : nullptr;
        case ControlScope::Frame: {
            const auto* frame = m_panel
                                    ? qobject_cast<const DspFrame*>(m_panel->FindComponent(line.frame))
                                    : nullptr;
            // Checked apart from the control, so that the message names the frame when the frame
            // itself is what is missing.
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

    QHash<QString, QWidget*> m_window;
    const TFormDSPConfig* m_panel;
};

} // namespace

SettingsBinding::SettingsBinding(QWidget* window, const TFormDSPConfig* panel) {
    const Finder finder(window, panel);
    const std::vector<FormatLine>& lines = SettingsFileFormat();
    m_bound.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        Bound& bound = m_bound[i];
        switch (line.form) {
        // No control belongs to such a line, so its entry stays as resize() made it.
        case ValueForm::Fixed:
            break;
        case ValueForm::Flag:
            bound.button = finder.find<QAbstractButton>(line, line.control);
            break;
        case ValueForm::SerialMode:
            bound.button = finder.find<QAbstractButton>(line, line.control);
            // Only load() uses the companion; store() and control() go by the first button alone.
            bound.companion = finder.find<QAbstractButton>(line, line.companion);
            break;
        case ValueForm::Serial2Enabled:
            bound.button = finder.find<QAbstractButton>(line, line.control);
            break;
        case ValueForm::Text:
            bound.field = finder.find<TextField>(line, line.control);
            break;
        case ValueForm::ListText:
        case ValueForm::ListPosition:
            bound.list = finder.find<QComboBox>(line, line.control);
            break;
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            bound.spinBox = finder.find<ValueSpinBox>(line, line.control);
            break;
        case ValueForm::GridFlag:
            bound.grid = finder.find<IOGrid>(line, line.control);
            break;
        }
    }
}

QWidget* SettingsBinding::control(int line) const {
    // A line outside the format throws std::out_of_range, a negative one too, since it turns into
    // a huge size_t.
    const Bound& b = m_bound.at(size_t(line));
    if (b.button)
        return b.button;
    if (b.field)
        return b.field;
    if (b.list)
        return b.list;
    if (b.spinBox)
        return b.spinBox;
    // The constructor fills one of these five pointers for a line that has a control, so the order
    // of the tests does not matter.
    return b.grid;
}

Settings SettingsBinding::store() const {
    const std::vector<FormatLine>& lines = SettingsFileFormat();
    Settings settings;
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        const Bound& b = m_bound[i];
        // A repeated line shows the same control as the line it repeats.
        if (line.sameAs >= 0)
            continue;
        QString value;
        switch (line.form) {
        case ValueForm::Fixed:
            // Goes on to the next line instead of leaving the switch, so setValue() is not called
            // for a fixed line.
            continue;
        case ValueForm::Flag:
        case ValueForm::SerialMode:
        case ValueForm::Serial2Enabled:
            value = FlagText(b.button->isChecked());
            break;
        case ValueForm::Text:
            value = b.field->text();
            break;
        case ValueForm::ListText:
            // No selection is stored as an empty text, whatever text the list may display.
            value = b.list->currentIndex() < 0 ? QString() : b.list->currentText();
            break;
        case ValueForm::ListPosition:
            // No selection is stored as "-1", which load() turns back into no selection.
            value = QString::number(b.list->currentIndex());
            break;
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            value = b.spinBox->fileText();
            break;
        case ValueForm::GridFlag:
            // Any text other than setText counts as clear, the blank cells of a disabled row
            // included. A row loaded with its first flag clear and its second set is therefore
            // stored with both clear.
            value = FlagText(b.grid->cellText(line.gridRow, line.gridColumn) == line.setText);
            break;
        }
        settings.setValue(int(i), value);
    }
    return settings;
}

void SettingsBinding::load(const Settings& settings) const {
    const std::vector<FormatLine>& lines = SettingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        const Bound& b = m_bound[i];
        // The control of a line that is not read keeps what it shows.
        if (!line.read)
            continue;
        const QString& value = settings.value(int(i));
        switch (line.form) {
        case ValueForm::Fixed:
            break;
        case ValueForm::Flag:
        case ValueForm::Serial2Enabled:
            // A change runs the box's own change handler.
            b.button->setChecked(IsFlagSet(value));
            break;
        // One of the two buttons is checked and neither is unchecked, because Qt does not let the
        // checked button of an exclusive group be unchecked directly.
        case ValueForm::SerialMode:
            // The page follows the mode through the buttons' own signals.
            (IsFlagSet(value) ? b.button : b.companion)->setChecked(true);
            break;
        case ValueForm::Text:
            b.field->setText(value);
            break;
        case ValueForm::ListText:
        case ValueForm::ListPosition: {
            // A text is looked up in the line's items, not in the list, so both must have the same
            // order. A text not among them gives -1, which clears the selection, as an empty
            // position does; a position that is not a number gives 0, the first entry.
            const int item = line.form == ValueForm::ListText
                                 ? int(line.items.indexOf(value))
                                 : (value.isEmpty() ? -1 : value.toInt());
            b.list->setCurrentIndex(item);
            break;
        }
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            b.spinBox->setFileText(value);
            break;
        case ValueForm::GridFlag: {
            // A row is put in as a whole from its first line; a disabled row
            // shows no direction, invert or default, an input no default.
            if (line.digitalFlag != 0)
                break;
            // The four flags of a row must stand on consecutive lines of the format, in the order
            // enabled, direction, invert, default: cell(k) and the output flag are read at i + k,
            // with no check of what those lines are.
            const int row = line.gridRow;
            const auto cell = [&](int k) {
                const FormatLine& l = lines[i + size_t(k)];
                return IsFlagSet(settings.value(int(i) + k)) ? l.setText
                                                             : clearCellText(l.gridColumn);
            };
            // With the flags set, clear, set, set, the row shows the enabled line's setText,
            // "Input", the invert line's setText and a blank default, since the second flag makes
            // it an input. With the first flag clear it shows "f" and three blanks, whatever the
            // other flags are.
            IOGrid* grid = b.grid;
            grid->setCellText(row, IOGrid::CheckColumnEnabled, cell(0));
            const bool enabled = IsFlagSet(value);
            const bool output = IsFlagSet(settings.value(int(i) + 1));
            grid->setCellText(row, IOGrid::StringColumnIO, enabled ? cell(1) : QString());
            grid->setCellText(row, IOGrid::CheckColumnInvert, enabled ? cell(2) : QString());
            grid->setCellText(row, IOGrid::StringColumnDefault,
                              enabled && output ? cell(3) : QString());
            break;
        }
        }
    }
}

} // namespace zol
