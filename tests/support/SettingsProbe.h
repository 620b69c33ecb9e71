#pragma once

// Reads and sets the window's settings controls, for the tests of the Open
// and Save commands: a line's control through the window's binding (which
// tst_savecommand checks against the controls' names), any control by its
// path of names: the window's own by objectName, the DSP panel's through
// the panel, those inside a frame through the frame.

#include "DspPanel.h"
#include "DspFrame.h"
#include "FactoryEdits.h"
#include "FileFormat.h"
#include "IOGrid.h"
#include "KeyLookup.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "SettingsBinding.h"
#include "SettingsPage.h"
#include "ValueSpinBox.h"
#include "Windows1252.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMap>

namespace probe {

// The page that binds a settings line, found as the window finds it: each
// page is made in turn until one holds the line.
inline SettingsPage* pageHolding(const MainWindow& form, int line) {
    for (SettingsPage* page : form.findChildren<SettingsPage*>()) {
        if (page->binding().holds(line))
            return page;
    }
    return nullptr;
}

// The control that holds a settings line's value, as the window binds it;
// otherModeButtonOf() the other button of the serial mode.
inline QWidget* controlOf(const MainWindow& form, int line) {
    SettingsPage* page = pageHolding(form, line);
    return page ? page->binding().control(line) : nullptr;
}
inline QAbstractButton* otherModeButtonOf(const MainWindow& form, int line) {
    SettingsPage* page = pageHolding(form, line);
    return page ? page->binding().otherModeButton(line) : nullptr;
}

// A control by its path: "Name" (the window's, else the panel's) or
// "FrameName/Name" (inside a frame of the panel).
inline QWidget* control(const MainWindow& form, const QString& path) {
    const qsizetype slash = path.indexOf(u'/');
    if (slash >= 0) {
        auto* frame = qobject_cast<DspFrame*>(form.dspPanel()->component(path.left(slash)));
        return frame ? frame->component(path.mid(slash + 1)) : nullptr;
    }
    if (QWidget* panelControl = form.dspPanel()->component(path))
        return panelControl;
    const_cast<MainWindow&>(form).createPages();
    return form.findChild<QWidget*>(path);
}

// Puts a grid cell by the text it shows ("t", "f", "Input", "Output",
// "Off", "On", or empty for no value), as the tests write cells.
inline void setCellText(IOGrid* grid, int row, int column, const QString& text) {
    using V = IOGrid::CellValue;
    if (column == IOGrid::StringColumnIOChannel) {
        grid->setChannelText(row, text);
        return;
    }
    const V value = text.isEmpty() ? V::None
                    : (text == IOGrid::tickedText() || text == IOGrid::outputText() ||
                       text == IOGrid::onText())
                        ? V::Set
                        : V::Clear;
    grid->setCell(row, column, value);
}

inline IOGrid* grid(const MainWindow& form) {
    // The grid is on the first page, which the window makes at once.
    return form.findChild<IOGrid*>(QStringLiteral("StringGridIOConfig"));
}

// The state of a control as text: a button "1" or "0", a list its selected
// item's text or "(none)", a spin box or text field its text.
inline QString stateOf(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex() < 0 ? QStringLiteral("(none)") : c->currentText();
    if (const auto* s = qobject_cast<const ValueSpinBox*>(w))
        return s->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return QStringLiteral("(unknown control)");
}

// Sets a control as a user would: a radio button is clicked, a check box
// ticked or unticked (its handler runs), a list's item chosen by its text,
// a text put into a spin box or a text field.
inline bool setState(QWidget* w, const QString& value) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->autoExclusive()) {
            if (value == u"1")
                b->click();
        } else {
            b->setChecked(value == u"1");
        }
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int index = value == u"(none)" ? -1 : c->findText(value);
        c->setCurrentIndex(index);
        return index >= 0 || value == u"(none)";
    }
    if (auto* s = qobject_cast<ValueSpinBox*>(w)) {
        s->setText(value);
        return true;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
        return true;
    }
    return false;
}

// One entry "path=value" read or set. Besides control paths: "grid:r,c" a
// grid cell, "visible:Name" whether a control is not hidden, "enabled:Name"
// whether it is enabled.
inline QString read(const MainWindow& form, const QString& path) {
    if (path.startsWith(u"grid:")) {
        const QStringList rc = path.mid(5).split(u',');
        return grid(form)->cellText(rc.at(0).toInt(), rc.at(1).toInt());
    }
    if (path.startsWith(u"visible:")) {
        const QWidget* w = control(form, path.mid(8));
        return w ? QString::number(!w->isHidden()) : QStringLiteral("(missing)");
    }
    if (path.startsWith(u"enabled:")) {
        const QWidget* w = control(form, path.mid(8));
        return w ? QString::number(w->isEnabled()) : QStringLiteral("(missing)");
    }
    const QWidget* w = control(form, path);
    return w ? stateOf(w) : QStringLiteral("(missing)");
}

inline bool set(MainWindow& form, const QString& entry) {
    const qsizetype eq = entry.indexOf(u'=');
    const QString path = entry.left(eq);
    const QString value = entry.mid(eq + 1);
    if (path.startsWith(u"grid:")) {
        const QStringList rc = path.mid(5).split(u',');
        setCellText(grid(form), rc.at(0).toInt(), rc.at(1).toInt(), value);
        return true;
    }
    QWidget* w = control(form, path);
    return w && setState(w, value);
}

// Every value the settings file carries, as the controls hold it, keyed by
// the line's key; the mode's two buttons both count. Also the page state
// that the values bring with them (what is shown, what is enabled).
inline QMap<QString, QString> snapshot(const MainWindow& form) {
    QMap<QString, QString> values;
    const auto& lines = zol::settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        const zol::FormatLine& line = lines[i];
        if (line.form == zol::ValueForm::Fixed)
            continue;
        if (line.form == zol::ValueForm::GridFlag) {
            values.insert(line.key, grid(form)->cellText(line.familyIndex,
                                                         IOGrid::flagColumn(*line.digitalFlag)));
            continue;
        }
        const QWidget* w = controlOf(form, i);
        values.insert(line.key, w ? stateOf(w) : QStringLiteral("(missing)"));
        if (line.form == zol::ValueForm::SerialMode) {
            const QWidget* other = otherModeButtonOf(form, i);
            values.insert(line.key + other->objectName(), stateOf(other));
        }
    }
    for (const char* name : {"GroupBoxSerial2", "ComboBoxDuplex1", "LabelDuplex"})
        values.insert(QStringLiteral("visible:") + QLatin1String(name),
                      read(form, QStringLiteral("visible:") + QLatin1String(name)));
    for (const char* name : {"ComboBoxBaud1", "ComboBoxDuplex1", "ComboBoxBaud2"})
        values.insert(QStringLiteral("enabled:") + QLatin1String(name),
                      read(form, QStringLiteral("enabled:") + QLatin1String(name)));
    return values;
}

// The entries of two snapshots that differ, "key: before -> after".
inline QStringList differences(const QMap<QString, QString>& before,
                               const QMap<QString, QString>& after) {
    QStringList diff;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            diff.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                        after.value(it.key()));
    }
    return diff;
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file the Save command writes right after start-up.
inline QByteArray defaultFile() {
    return factoryedits::factoryFile();
}

// The value of key (which ends with its "=") in a file's bytes, as the
// reader takes the file apart; empty when the file has no line for it.
inline QString valueInFile(const QByteArray& bytes, QStringView key) {
    return findKeyValue(key, zol::configTextFromBytes(bytes));
}

// text with the value of each "key=value" line of changes replaced (or, for
// a key the text lacks, appended as a line).
inline QByteArray withLines(QByteArray text, const QStringList& changes) {
    for (const QString& change : changes) {
        const QByteArray line = zol::encodeWindows1252(change);
        const QByteArray key = line.left(line.indexOf('=') + 1);
        const qsizetype at = text.startsWith(key) ? 0 : [&] {
            const qsizetype i = text.indexOf('\n' + key);
            return i < 0 ? i : i + 1;
        }();
        if (at < 0) {
            text += line + '\n';
            continue;
        }
        const qsizetype end = text.indexOf('\n', at);
        text.replace(at, end - at, line);
    }
    return text;
}

// text without the line of key.
inline QByteArray withoutLine(QByteArray text, const QByteArray& key) {
    const qsizetype at = text.startsWith(key) ? 0 : text.indexOf('\n' + key) + 1;
    if (at > 0 || text.startsWith(key))
        text.remove(at, text.indexOf('\n', at) - at + 1);
    return text;
}

// The two locales the tests switch between: "de" (decimal comma) and the
// default (decimal point).
inline QLocale localeNamed(const QString& name) {
    return name == u"de" ? QLocale(QLocale::German, QLocale::Germany)
                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The messages shown, in order, each led by its kind: "E:" an error, "I:"
// an information (a refused file's among them, details or not), "N:" what
// reading a file changed, whose details are the notes.
inline QStringList messagesOf(const zol::ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& m : dialogs.messages())
        texts.append((m.kind == zol::ScriptedDialogs::Kind::Error ? QStringLiteral("E:")
                      : m.tellsReadChanges()                      ? QStringLiteral("N:")
                                                                  : QStringLiteral("I:")) +
                     m.text);
    return texts;
}

// The messages shown but for what reading a file changed, which the tests
// of Open's notes check.
inline QStringList messagesBesideReadNotes(const zol::ScriptedDialogs& dialogs) {
    QStringList texts = messagesOf(dialogs);
    texts.removeIf([](const QString& text) { return text.startsWith(QLatin1String("N:")); });
    return texts;
}

} // namespace probe
