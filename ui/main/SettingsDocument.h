#pragma once

#include "Settings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace zol {

class SettingsBinding;

// The settings file being edited: the values the window shows, and the
// only paths between them and a file. A page's controls hold its values
// once the page is made and attached; until then the document holds them
// (the factory settings, or the last file opened), so nothing on a page
// that has never been made is missed by Open or Save.
class SettingsDocument final {
    Q_DECLARE_TR_FUNCTIONS(SettingsDocument)

public:
    // What a command tells the user when it did not do its work.
    struct Message {
        enum Kind { Information, Error };
        Kind kind = Information;
        QString text;
        QString details = {}; // shown on request, one item a line
    };
    // What Save did: nothing to report (written), a refusal that sends the
    // user to a setting, or a message.
    using SaveOutcome = std::variant<std::monostate, SaveRefusal, Message>;

    // A page has made its controls: they show the opened file's values from
    // now on and are read by settings(). bindingError says why a line of the
    // page could not be bound (empty: none); such a page stops every command
    // that needs the settings.
    void attach(const SettingsBinding& binding, const QString& bindingError = {});

    // The settings as the window holds them now.
    Settings settings() const;
    // A line's value as it stands now, in its control or in the document.
    QString value(int line) const;

    // Whether the settings differ from those last opened, saved or started
    // with, as the device would read them: an edit undone by hand is none.
    // The controls are read only when one may have changed since they last
    // showed those settings.
    bool isModified() const;
    // A control's value may have changed (a click, a key, a text, Open):
    // the window calls it on every change signal of the attached controls.
    void noteChange() { m_showsSaved = false; }

    // Opens the settings file at path: its values reach every attached page
    // and the document, or the message says why the file was not taken (its
    // details name the file, and the line and key that refused it), and no
    // setting changed. A file taken with values that reading changed (a
    // missing key, a value out of range, an item not known, a line
    // skipped) is opened too, and the message says so, with each change in
    // its details.
    std::optional<Message> open(const QString& path);
    // Saves the settings to path, after Save's checks; the file is replaced
    // only once its whole text has been built.
    SaveOutcome save(const QString& path);

    // The file last opened or saved (absolute), or empty before the first.
    const QString& fileName() const { return m_file; }
    // Whether saving to path would replace the file last opened or saved
    // while it no longer holds what the document read from it or wrote to
    // it: another program wrote it since, or it cannot be read. Another
    // file, or one that is gone, is no such file.
    bool fileChangedOnDisk(const QString& path) const;

private:
    struct Attached {
        const SettingsBinding* binding;
        QString error;
    };
    Settings m_settings;
    Settings m_saved; // as last opened, saved or started with
    bool m_opened = false; // a file has been opened since start-up
    // The controls show m_saved: nothing changed since Open, Save or
    // start-up, or isModified() found no difference since.
    mutable bool m_showsSaved = true;
    QList<Attached> m_attached;
    QString m_file;     // last opened or saved
    QString m_fileText; // its configuration text as read or written
};

} // namespace zol
