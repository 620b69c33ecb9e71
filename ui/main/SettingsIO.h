#pragma once

#include "FileFormat.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class QAbstractButton;
class QComboBox;
class QWidget;
class IOGrid;
class TFormDSPConfig;
class TextField;
class ValueSpinBox;

namespace zol {

// A settings line whose control cannot be used: missing, or of another kind.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The controls that carry the lines of the settings file: the main window's
// own controls by objectName, the DSP panel's controls through the panel,
// and the controls inside a frame instance through that instance.
class SettingsControls {
public:
    SettingsControls(QWidget* window, const TFormDSPConfig* panel);

    // The control of a line, of the kind its value form needs; throws
    // SettingsError when there is none.
    QAbstractButton* button(const FormatLine& line) const;
    QAbstractButton* companion(const FormatLine& line) const;
    TextField* textField(const FormatLine& line) const;
    QComboBox* list(const FormatLine& line) const;
    ValueSpinBox* spinBox(const FormatLine& line) const;
    IOGrid* grid(const FormatLine& line) const;

    // Finds the control of every line that has one; throws SettingsError at
    // the first that cannot be found.
    void checkAll() const;

private:
    QWidget* find(const FormatLine& line, const QString& name) const;
    template <class T> T* as(const FormatLine& line, const QString& name) const;

    QHash<QString, QWidget*> m_window; // the window's controls outside the panel
    const TFormDSPConfig* m_panel;
};

// The settings file's text built from the controls, line by line in the
// writer's order, each value read from its control as it stands now.
QString BuildSettingsText(const SettingsControls& controls);

// The first line carried as a list's text whose list has no item selected,
// in the file's order; nullptr when every such list has one.
const FormatLine* FirstUnsetList(const SettingsControls& controls);

// Checks what the controls cannot take as it stands: every list position of
// text must be the position of an item. Answers the reason the text is
// refused, or the empty string when it can be applied.
QString CheckSettingsText(const QString& text, const SettingsControls& controls);

// Puts every value that text carries into its control, in the writer's
// order, through each control's own rules. showSerialMode(rs232) is called
// after the mode's radio button has been chosen, to show the ports' controls
// that go with it. The text must have passed CheckSettingsText().
void ApplySettingsText(const QString& text, const SettingsControls& controls,
                       const std::function<void(bool rs232)>& showSerialMode);

// Decimal numbers in the file, whatever the user's locale: written with "."
// and two decimals, no thousands separators; read with "." or "," as the
// decimal separator. Nothing when value does not read as a finite number.
QString DecimalFileText(double value);
std::optional<double> ReadFileNumber(const QString& value);

} // namespace zol
