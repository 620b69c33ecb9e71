#pragma once

#include <QString>

#include <stdexcept>

namespace zol {

// The one error type of the settings layer, for what a command reports and
// then goes on: a file that cannot be read or written (the file named, and
// why), or a line that cannot be bound to a control. message() is one
// sentence without a closing full stop; what() carries the same text.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zol
