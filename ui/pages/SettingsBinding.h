#pragma once

#include "Settings.h"
#include "SettingsError.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QObject;
class QWidget;
class IOGrid;
class DspPanel;
class TextField;
class ValueSpinBox;

namespace zol {

enum class ValueControl;
class ControlAdapter;

// The lines of the settings file that one page shows, each bound to the
// control that holds its value. Made once, when the page's controls exist;
// Open and Save then move settings through it without looking anything up.
//
// Binding a line configures its control from the line's entry in the file
// format, the one place that describes a setting: a list's items (what the
// file holds as item data, the shown text as text), a spin box's number rule
// (whole or two decimals, range, step), a text field's character rule, and
// the control's start value, the line's factory value, and the control's
// accessible name, which says what it sets ("Wi-Fi subnet").
class SettingsBinding {
public:
    SettingsBinding();
    ~SettingsBinding();

    // Binds a line to a control of the page and configures the control.
    // Throws SettingsError for a line the format lacks or a control of the
    // wrong kind.
    void bind(Line line, QAbstractButton* box);
    void bind(Line line, TextField* field);
    void bind(Line line, QComboBox* list);
    void bind(Line line, ValueSpinBox* spinBox);
    void bindSerialMode(QAbstractButton* rs232, QAbstractButton* rs422);
    // The twelve digital I/O rows: four lines each, one row of the grid.
    void bindDigitalRows(IOGrid* grid);
    // Every line whose control is on the DSP panel or in one of its frames,
    // as the panel's layout pairs them.
    void bindDspPanel(const DspPanel& panel);
    // True when the line is bound to a control here.
    bool holds(int line) const { return control(line) != nullptr; }

    // Puts the values of the bound lines, as the controls hold them now,
    // into settings.
    void store(Settings& settings) const;
    // The value of a bound line as its control holds it now (empty for a
    // line not bound here).
    QString value(int line) const;
    // Puts every bound setting Open reads into its control, in the file's
    // order, through each control's own rules and change handlers.
    void load(const Settings& settings) const;
    // Puts settings back into the controls as load() does, but exactly as
    // they held them: a spin box that showed its starting "0" shows it
    // again. Undo and Redo put settings back so.
    void restore(const Settings& settings) const;

    // Calls changed (in context) with the line whenever a bound control's
    // value may have changed: a click, a key, a committed text, or Open;
    // and typed whenever the user changes a text not committed yet.
    void watchChanges(QObject* context, const std::function<void(int line)>& changed,
                      const std::function<void()>& typed = {}) const;

    // An edit still being typed: the value the line's control would commit
    // now, read through the control's own rule as leaving it would; nothing
    // when the control holds no uncommitted edit.
    std::optional<QString> uncommittedValue(int line) const;
    // Puts the values of the bound lines into settings as store() does, but
    // a line with an uncommitted edit as it is given in committed.
    void storeCommitted(Settings& settings, const Settings& committed) const;
    // Commits every uncommitted edit, as leaving its control would.
    void commitEdits() const;
    // Drops every uncommitted edit: its control shows its value again.
    void discardEdits() const;
    // The line's value in the words its control shows it ("-3.50", "on",
    // "19200").
    QString shownValue(int line) const;
    // Gives the line's control the focus (in the grid, the line's cell).
    void focus(int line) const;
    // True when changes to the line made one after another in its control
    // are one step of the history (a spin box stepped key by key).
    bool mergesChanges(int line) const;

    // The control that shows the line's value, or nullptr for a line not
    // bound here: for a digital I/O line the grid, for the serial mode the
    // RS232 button. otherModeButton() is the RS422 / RS485 button of the serial mode.
    QWidget* control(int line) const;
    QAbstractButton* otherModeButton(int line) const;

private:
    // Binds line to the control an adapter handles, after checking that the
    // line takes that kind of control, and configures the control.
    void bindAdapter(int line, ValueControl kind, std::shared_ptr<const ControlAdapter> adapter);
    // Binds a check box, a list or a spin box, by the control's kind.
    void bindControl(int line, QWidget* control);

    // One per line, in the file's order; empty for a line not bound here.
    // A repeated line shares the adapter of the line it repeats, the lines
    // of the digital I/O rows share the grid's.
    std::vector<std::shared_ptr<const ControlAdapter>> m_bound;
};

} // namespace zol
