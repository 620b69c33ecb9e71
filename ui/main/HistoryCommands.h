#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

namespace zol {
class Dialogs;
class SettingsDocument;
} // namespace zol

// The window's Undo and Redo over the document's history: the platform's
// keys anywhere in the window, and two buttons, enabled while there is a
// step to take back or to take again, whose tool tips name it ("Undo
// Player 1 gain -3.50"). A control's own edit still being typed is
// committed first, so that it is the step undone.
//
// It also marks where one step ends: the changes that one key press, click
// or wheel notch makes are one step, so every such event first records
// the changes before it as their own.
class HistoryCommands final : public QObject {
    Q_OBJECT

public:
    // ready settles what must be settled before a command runs; false stops it.
    HistoryCommands(QWidget* window, zol::SettingsDocument& document, zol::Dialogs& dialogs,
                    QAbstractButton* undo, QAbstractButton* redo, std::function<bool()> ready);

    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Commits what is being typed and takes the step back (or again).
    void takeStep(bool back);

    QWidget* m_window;
    zol::SettingsDocument& m_document;
    zol::Dialogs& m_dialogs;
    std::function<bool()> m_ready;
};
