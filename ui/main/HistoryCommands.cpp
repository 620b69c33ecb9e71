/*
 * Sends the shortcuts and the buttons down one route, takeStep(), to the document's undo stack,
 * and keeps their enabled state and tool tips in line with that stack's signals. Meanwhile an
 * application-wide event filter records pending changes ahead of new input, and a focus change
 * starts a new run. The document is held by reference, so it has to outlive its use here.
 */
#include "HistoryCommands.h"

#include "Dialogs.h"
#include "SettingsDocument.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QUndoStack>

HistoryCommands::HistoryCommands(QWidget* window, zol::SettingsDocument& document,
                                 zol::Dialogs& dialogs, QAbstractButton* undo,
                                 QAbstractButton* redo, std::function<bool()> ready)
    : QObject(window), m_window(window), m_document(document), m_dialogs(dialogs),
      m_ready(std::move(ready)) {
    QUndoStack& history = m_document.history();
    const auto command = [&](QKeySequence::StandardKey keys, QAbstractButton* button,
                             void (HistoryCommands::*run)(), const QString& nothing,
                             const QString& named) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        connect(action, &QAction::triggered, this, run);
        connect(button, &QAbstractButton::clicked, this, run);
        const bool isUndo = run == &HistoryCommands::undo;
        // Copies all but the stack, because update outlives this call: nothing and named refer to
        // temporary strings that are gone by the time a signal arrives.
        const auto update = [=, &history] {
            const bool can = isUndo ? history.canUndo() : history.canRedo();
            action->setEnabled(can);
            button->setEnabled(can);
            button->setToolTip(can ? named.arg(isUndo ? history.undoText() : history.redoText())
                                   : nothing);
        };
        connect(&history, &QUndoStack::indexChanged, this, update);
        connect(&history, &QUndoStack::cleanChanged, this, update);
        // A spin box stepped again renames its step without moving the index.
        connect(&history, &QUndoStack::undoTextChanged, this, update);
        update();
    };
    command(QKeySequence::Undo, undo, &HistoryCommands::undo, tr("Nothing to undo"), tr("Undo %1"));
    command(QKeySequence::Redo, redo, &HistoryCommands::redo, tr("Nothing to redo"), tr("Redo %1"));
    // A spin box stepped again and again is one step while it keeps the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] { m_document.startNewRun(); });
    qApp->installEventFilter(this);
}

void HistoryCommands::undo() {
    takeStep(true);
}

void HistoryCommands::redo() {
    takeStep(false);
}

void HistoryCommands::takeStep(bool back) {
    zol::runReported(m_dialogs, m_window, [&] {
        if (!m_ready())
            return;
        // Committing can itself make a change, so recording comes second and the stack moves last.
        // If recording pushes a step, QUndoStack drops the undone steps, and a redo then finds
        // nothing to take.
        m_document.commitEdits();
        m_document.recordChanges();
        QUndoStack& history = m_document.history();
        if (back)
            history.undo();
        else
            history.redo();
    });
}

bool HistoryCommands::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    // A key that a shortcut takes arrives as this event and may bring no KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (m_document.hasPendingChange())
            m_document.recordChanges();
        break;
    default:
        break;
    }
    // The event is only observed here and still goes on to its receiver.
    return QObject::eventFilter(watched, event);
}
