#pragma once

#include "Settings.h"

#include <QString>

#include <stdexcept>
#include <vector>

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

// Every line of the settings file bound to the control that holds its
// value in the window: the window's own controls, the DSP panel's controls
// and those inside its frame instances. Made once, when the controls exist;
// Open and Save then move settings through it without looking anything up.
class SettingsBinding {
public:
    // Throws SettingsError at the first line that has no control of the
    // kind its value needs.
    SettingsBinding(QWidget* window, const TFormDSPConfig* panel);

    // The settings as the controls hold them now.
    Settings store() const;
    // Puts every setting Open reads into its control, in the file's order,
    // through each control's own rules and change handlers.
    void load(const Settings& settings) const;

    // The control that shows the line's value (for a digital I/O line the
    // grid, for the serial mode the RS232 button).
    QWidget* control(int line) const;

private:
    struct Bound {
        QAbstractButton* button = nullptr;    // Flag, SerialMode (RS232), Serial2Enabled
        QAbstractButton* companion = nullptr; // SerialMode: RS422 / RS485
        TextField* field = nullptr;
        QComboBox* list = nullptr;
        ValueSpinBox* spinBox = nullptr;
        IOGrid* grid = nullptr;
    };
    std::vector<Bound> m_bound; // one per line, in the file's order
};

} // namespace zol
