#include "TextField.h"

#include "ValueRules.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace {

// Every change of the field's text passes the validator, setText() included;
// a validator that rewrites the text to the field's rule and answers
// Acceptable makes the line edit take the rewritten text.
class FieldRule final : public QValidator {
public:
    explicit FieldRule(TextField* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int& pos) const override {
        const QString allowed = TextField::fieldText(input, m_field->addressField());
        if (allowed != input) {
            input = allowed;
            pos = std::min(pos, int(input.size()));
        }
        return Acceptable;
    }

private:
    TextField* m_field;
};

} // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    // The length is cut by the rule, after the characters are filtered.
    setValidator(new FieldRule(this));
    connect(this, &QLineEdit::editingFinished, this, &TextField::endOwnHistory);
}

void TextField::commitEdit() {
    if (isModified())
        Q_EMIT editingFinished();
}

void TextField::endOwnHistory() {
    if (!isUndoAvailable() && !isRedoAvailable() && !isModified())
        return;
    // Setting the same text clears the history and the modified flag and
    // changes nothing else; the cursor and the selection are put back.
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    setText(text());
    if (start >= 0)
        setSelection(start, length);
    else
        setCursorPosition(cursor);
}

bool TextField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (undo || key->matches(QKeySequence::Redo)) {
            if (undo ? isUndoAvailable() : isRedoAvailable())
                event->accept();
            else
                event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextField::setAddressField(bool address) {
    m_address = address;
    setText(fieldText(text(), m_address));
}

QString TextField::fieldText(const QString& text, bool address) {
    return zol::fieldText(text, address);
}

void TextField::insertText(const QString& text) {
    if (isReadOnly())
        return;
    const int kept = int(this->text().size() - selectedText().size());
    const int room = std::max(0, maxChars - kept);
    const QString piece = fieldText(text, m_address).left(room);
    if (piece.isEmpty() && !hasSelectedText())
        return;
    insert(piece);
}

void TextField::pasteText() {
    insertText(QGuiApplication::clipboard()->text());
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteText();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint()) {
        insertText(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && event->preeditString().isEmpty() &&
        event->replacementLength() == 0) {
        insertText(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

// The standard menu, with its Paste going through the field's rule. Qt's
// Paste entry is the one that shows the paste shortcut.
void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteKeys =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (!pasteKeys.trimmed().isEmpty() && action->text().endsWith(pasteKeys)) {
            action->setObjectName(QStringLiteral("edit-paste"));
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, &TextField::pasteText);
        }
    }
    menu->popup(event->globalPos());
}

void TextField::dropEvent(QDropEvent* event) {
    if (event->source() == this) {
        // Moving text within the field: its length does not grow.
        QLineEdit::dropEvent(event);
        return;
    }
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    deselect();
    insertText(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool left = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    QObject* lineControl = left && hasSelectedText() ? textKeeper() : nullptr;
    if (lineControl) {
        // Qt drops the selection of a field that the focus leaves, and tells
        // assistive technology so before it tells which control has the
        // focus now: a screen reader said "Text unselected." as the user
        // entered the next field. The selection goes here without a word:
        // the line edit is told the focus left as for another window (it
        // keeps its selection then), and the selection is dropped with its
        // text's announcements held back.
        QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QLineEdit::focusOutEvent(&otherWindow);
        {
            const QSignalBlocker quiet(lineControl);
            deselect();
        }
        update();
    } else {
        QLineEdit::focusOutEvent(event);
    }
    if (left)
        Q_EMIT focusLost();
}

QObject* TextField::textKeeper() const {
    // Qt's line edit keeps its text, cursor and selection in a child object
    // whose signals make it repaint and announce each change.
    const QObjectList& kids = children();
    const auto it = std::find_if(kids.begin(), kids.end(), [](const QObject* child) {
        return child->inherits("QWidgetLineControl");
    });
    return it != kids.end() ? *it : nullptr;
}
