#include "SettingsDocument.h"

#include "ConfigText.h"
#include "Dialogs.h"
#include "ReadNotes.h"
#include "SettingsBinding.h"
#include "Windows1252.h"

#include <QFileInfo>

namespace zol {
namespace {

// The text of an error that stopped a command.
QString errorText(const std::exception& error) {
    if (const auto* settings = dynamic_cast<const SettingsError*>(&error))
        return settings->message();
    return QString::fromUtf8(error.what());
}

} // namespace

void SettingsDocument::attach(const SettingsBinding& binding, const QString& bindingError) {
    m_attached.append({&binding, bindingError});
    if (m_opened)
        binding.load(m_settings);
}

Settings SettingsDocument::settings() const {
    Settings settings = m_settings;
    for (const Attached& page : m_attached) {
        if (!page.error.isEmpty())
            throw SettingsError(page.error);
        page.binding->store(settings);
    }
    return settings;
}

QString SettingsDocument::value(int line) const {
    // Only the control holds the value once its page is made; until then
    // the document does. Nothing else is stored for a single look.
    for (const Attached& page : m_attached) {
        if (page.binding->holds(line))
            return page.binding->value(line);
    }
    return m_settings.value(line);
}

bool SettingsDocument::isModified() const {
    if (m_showsSaved)
        return false;
    try {
        const Settings now = settings();
        for (int i = 0; i < int(settingsFileFormat().size()); ++i) {
            if (!deviceReadsSame(now, m_saved, i))
                return true;
        }
    } catch (const std::exception&) {
        // A page that failed to bind stops Save too: nothing could be saved.
        return false;
    }
    m_showsSaved = true;
    return false;
}

std::optional<SettingsDocument::Message> SettingsDocument::open(const QString& path) {
    // A file that cannot be read is reported as an error no command handled.
    QString text;
    try {
        text = readConfigText(path);
    } catch (const std::exception& error) {
        return Message{Message::Error, unhandledErrorText(error)};
    } catch (...) {
        return Message{Message::Error, QCoreApplication::translate("Dialogs", "Unknown error.")};
    }
    // A file is taken whole or not at all: the settings model refuses it
    // before the first setting changes.
    try {
        const Settings previous = settings();
        ReadReport report;
        const ReadResult result = readSettings(text, previous, &report);
        if (!result.settings)
            return Message{Message::Information, result.refusal->message(displayPath(path)),
                           refusalDetails(displayPath(path), *result.refusal)};
        m_settings = *result.settings;
        m_saved = m_settings;
        m_opened = true;
        m_file = QFileInfo(path).absoluteFilePath();
        m_fileText = text;
        for (const Attached& page : m_attached)
            page.binding->load(m_settings);
        m_showsSaved = true;
        if (std::optional<ReadChangesMessage> changes =
                readChangesMessage(displayPath(path), text, previous, report))
            return Message{Message::Information, changes->text, changes->details};
    } catch (const std::exception& error) {
        return Message{Message::Information, openingErrorText(errorText(error))};
    } catch (...) {
        return Message{Message::Information, openingErrorText(tr("unknown error"))};
    }
    return std::nullopt;
}

SettingsDocument::SaveOutcome SettingsDocument::save(const QString& path) {
    const QString prefix = tr("Error saving file: ");
    try {
        const Settings current = settings();
        if (std::optional<SaveRefusal> refusal = checkSave(current))
            return *refusal;
        const QString text = writeSettings(current);
        writeConfigText(path, text);
        m_saved = current;
        m_file = QFileInfo(path).absoluteFilePath();
        // As reading the file gives it back: the bytes written, read.
        m_fileText = configTextFromBytes(encodeWindows1252(text));
        m_showsSaved = true;
    } catch (const std::exception& error) {
        return Message{Message::Error, prefix + errorText(error)};
    } catch (...) {
        return Message{Message::Error, prefix + tr("unknown error")};
    }
    return {};
}

bool SettingsDocument::fileChangedOnDisk(const QString& path) const {
    const QFileInfo target(path);
    if (m_file.isEmpty() || !target.exists() || target != QFileInfo(m_file))
        return false;
    try {
        return readConfigText(path) != m_fileText;
    } catch (...) {
        return true; // not what was read or written, whatever it is now
    }
}

} // namespace zol
