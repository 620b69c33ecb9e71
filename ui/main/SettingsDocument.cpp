#include "SettingsDocument.h"

#include "ConfigText.h"
#include "Dialogs.h"
#include "ReadNotes.h"
#include "SettingsBinding.h"
#include "Windows1252.h"

#include <QFileInfo>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace zol {
namespace {

// The text of an error that stopped a command.
QString errorText(const std::exception& error) {
    if (const auto* settings = dynamic_cast<const SettingsError*>(&error))
        return settings->message();
    return QString::fromUtf8(error.what());
}

// A step in words: the setting's name and its new value, a unit after the
// value ("Player 1 gain -3.50 dB").
QString stepName(int line, const QString& shown) {
    const QString name = accessibleName(line);
    const qsizetype unit = name.lastIndexOf(u" ("_s);
    if (unit > 0 && name.endsWith(u')'))
        return QCoreApplication::translate("SettingsDocument", "%1 %2 %3", "setting, value, unit")
            .arg(name.left(unit), shown, name.mid(unit + 2, name.size() - unit - 3));
    return QCoreApplication::translate("SettingsDocument", "%1 %2", "setting, value")
        .arg(name, shown);
}

} // namespace

// One step of the history: the settings before and after it, and the line
// that names it (the one the user changed; none for Open).
class SettingsStep final : public QUndoCommand {
public:
    SettingsStep(SettingsDocument& document, const Settings& before, const Settings& after,
                 int line, bool merges, int run, const QString& text)
        : QUndoCommand(text), m_document(document), m_before(before), m_after(after), m_line(line),
          m_merges(merges), m_run(run) {}

    void undo() override { m_document.apply(m_before, m_line); }
    // The first time the step is pushed its settings are already there.
    void redo() override {
        if (m_done)
            m_document.apply(m_after, m_line);
        m_done = true;
    }
    // Steps of one line in a spin box, one after another while it keeps the
    // focus, are one step; a run that ends where it began is none.
    int id() const override { return m_merges ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SettingsStep*>(other);
        if (next->m_line != m_line || next->m_run != m_run)
            return false;
        m_after = next->m_after;
        setText(next->text());
        setObsolete(m_after.value(m_line) == m_before.value(m_line));
        return true;
    }

private:
    SettingsDocument& m_document;
    Settings m_before;
    Settings m_after;
    int m_line;
    bool m_merges;
    int m_run;
    bool m_done = false;
};

SettingsDocument::SettingsDocument() : m_history(std::make_unique<QUndoStack>()) {}

SettingsDocument::~SettingsDocument() = default;

void SettingsDocument::attach(const SettingsBinding& binding, const QString& bindingError) {
    m_attached.append({&binding, bindingError});
    if (m_opened)
        binding.load(m_settings);
    // The history knows the page's values as its controls show them.
    binding.storeCommitted(m_committed, m_committed);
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

Settings SettingsDocument::committedSettings() const {
    Settings settings = m_committed;
    for (const Attached& page : m_attached) {
        if (!page.error.isEmpty())
            throw SettingsError(page.error);
        page.binding->storeCommitted(settings, m_committed);
    }
    return settings;
}

bool SettingsDocument::isModified() {
    recordChanges();
    const int count = int(settingsFileFormat().size());
    Settings now = m_committed;
    bool typing = false;
    for (const Attached& page : m_attached) {
        // A page that failed to bind stops Save too: nothing could be saved.
        if (!page.error.isEmpty())
            return false;
        for (int i = 0; i < count; ++i) {
            if (const std::optional<QString> typed = page.binding->uncommittedValue(i)) {
                now.setValue(i, *typed);
                typing = true;
            }
        }
    }
    if (m_history->isClean() && !typing)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!deviceReadsSame(now, m_saved, i))
            return true;
    }
    return false;
}

void SettingsDocument::noteChange(int line) {
    if (m_changePending)
        return;
    m_changePending = true;
    m_changedLine = line;
    m_pendingRun = m_run;
}

void SettingsDocument::recordChanges() {
    if (!m_changePending)
        return;
    m_changePending = false;
    Settings now;
    try {
        now = committedSettings();
    } catch (const std::exception&) {
        return;
    }
    QList<int> lines;
    for (int i = 0; i < int(settingsFileFormat().size()); ++i) {
        if (now.value(i) != m_committed.value(i))
            lines.append(i);
    }
    if (lines.isEmpty())
        return;
    // The step is named by the line the user changed, in the words its
    // control shows ("Player 1 gain -3.50").
    const int line = lines.contains(m_changedLine) ? m_changedLine : lines.first();
    const SettingsBinding* binding = nullptr;
    for (const Attached& page : m_attached) {
        if (page.binding->holds(line))
            binding = page.binding;
    }
    const QString shown = binding ? binding->shownValue(line) : now.value(line);
    const bool merges = lines.size() == 1 && binding && binding->mergesChanges(line);
    const Settings before = m_committed;
    m_committed = now;
    m_history->push(
        new SettingsStep(*this, before, now, line, merges, m_pendingRun, stepName(line, shown)));
}

void SettingsDocument::commitEdits() {
    for (const Attached& page : m_attached)
        page.binding->commitEdits();
}

void SettingsDocument::apply(const Settings& settings, int line) {
    m_settings = settings;
    m_opened = true;
    for (const Attached& page : m_attached) {
        page.binding->discardEdits();
        if (line == OpenedFile)
            page.binding->load(settings);
        else
            page.binding->restore(settings);
    }
    // The lines of pages not made yet are the settings' own; the others
    // are read back as the controls now show them.
    m_committed = settings;
    try {
        m_committed = committedSettings();
    } catch (const std::exception&) {
        // A page that failed to bind stops Save; the settings stand as given.
    }
    // What loading the controls sent is the step itself.
    m_changePending = false;
    if (m_stepShown && line >= 0)
        m_stepShown(line);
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
        recordChanges();
        const Settings previous = committedSettings();
        ReadReport report;
        const ReadResult result = readSettings(text, previous, &report);
        if (!result.settings)
            return Message{Message::Information, result.refusal->message(displayPath(path)),
                           refusalDetails(displayPath(path), *result.refusal)};
        // Opening is one step: undoing it brings back every setting the
        // window held before.
        apply(*result.settings, OpenedFile);
        m_saved = m_committed;
        m_file = QFileInfo(path).absoluteFilePath();
        m_fileText = text;
        bool changed = false;
        for (int i = 0; i < int(settingsFileFormat().size()) && !changed; ++i)
            changed = previous.value(i) != m_committed.value(i);
        if (changed)
            m_history->push(new SettingsStep(*this, previous, m_committed, NoLine, false, m_run,
                                             tr("Open %1").arg(QFileInfo(path).fileName())));
        m_history->setClean();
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
        // What is still being typed is saved, and is a step of its own.
        commitEdits();
        recordChanges();
        const Settings current = settings();
        if (std::optional<SaveRefusal> refusal = checkSave(current))
            return *refusal;
        const QString text = writeSettings(current);
        writeConfigText(path, text);
        m_saved = current;
        m_file = QFileInfo(path).absoluteFilePath();
        // As reading the file gives it back: the bytes written, read.
        m_fileText = configTextFromBytes(encodeWindows1252(text));
        m_history->setClean();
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
