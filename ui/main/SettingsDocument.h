#pragma once

#include "Settings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QUndoStack;

namespace zol {

class SettingsBinding;

// The settings file being edited: the values the window shows, and the
// only paths between them and a file. A page's controls hold its values
// once the page is made and attached; until then the document holds them
// (the factory settings, or the last file opened), so nothing on a page
// that has never been made is missed by Open or Save.
//
// Every change to the settings is a step of the document's history: a
// control's committed change (all the lines one action changed, such as a
// grid row switched off and the flags it cleared), and Open. Undoing a step
// puts the settings back as they were before it. The history's clean state
// is set at start, Open and a successful Save.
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

    SettingsDocument();
    ~SettingsDocument();

    // The settings as the window holds them now, edits still being typed
    // included.
    Settings settings() const;
    // A line's value as it stands now, in its control or in the document.
    QString value(int line) const;

    // Whether the settings, with any edit still being typed read as its
    // control would commit it, differ from those last opened, saved or
    // started with, as the device would read them: an edit undone by hand
    // is none. Records a change still pending first.
    bool isModified();

    // The history of the settings' changes.
    QUndoStack& history() const { return *m_history; }
    // A control's value may have changed (a click, a key, a text, Open):
    // the window calls it on every change signal of the attached controls,
    // with the line whose control sent it.
    void noteChange(int line);
    bool hasPendingChange() const { return m_changePending; }
    // Makes the changes noted since the last step one step of the history
    // (none when nothing differs). The changes of one run of a spin box are
    // one step: a new run starts when the focus moves.
    void recordChanges();
    void startNewRun() { ++m_run; }
    // Commits every edit still being typed, as leaving its control would.
    void commitEdits();
    // Called with the line a step named once undoing or redoing it has put
    // its settings back, so that the window shows it.
    void setStepShown(std::function<void(int line)> shown) { m_stepShown = std::move(shown); }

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
    friend class SettingsStep;
    struct Attached {
        const SettingsBinding* binding;
        QString error;
    };
    // The settings as the controls hold them, an edit still being typed
    // as it was last committed; throws as settings() does.
    Settings committedSettings() const;
    enum : int { NoLine = -1, OpenedFile = -2 };
    // Puts settings into the document and every control, dropping edits
    // still being typed: as Open reads them for OpenedFile, else exactly as
    // the controls held them, calling the step-shown function with the line
    // (NoLine: none).
    void apply(const Settings& settings, int line);

    Settings m_settings;   // the lines of the pages not made yet
    Settings m_saved;      // as last opened, saved or started with
    Settings m_committed;  // as the last step of the history left them
    bool m_opened = false; // the controls made from now on load m_settings
    bool m_changePending = false;
    int m_changedLine = -1; // the first line noted since the last step
    int m_pendingRun = 0;
    int m_run = 0;
    std::unique_ptr<QUndoStack> m_history;
    std::function<void(int line)> m_stepShown;
    QList<Attached> m_attached;
    QString m_file;     // last opened or saved
    QString m_fileText; // its configuration text as read or written
};

} // namespace zol
