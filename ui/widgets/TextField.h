#pragma once

#include "ValueRules.h"

#include <QLineEdit>

// A single-line text field of the window (the controls named Edit...).
//
// Whatever text reaches the field, typed, pasted, dropped or put there with
// setText(), is reduced to the characters the field accepts (an address field
// takes only the digits 0 to 9 and ".", any other field only the characters a
// settings file can hold: a character outside Windows-1252 is left out, the
// rest of the text is taken), cut at its first line break and cut to maxChars
// characters. Inserted text only fills the room that is left, so
// a character typed into a full field has no effect.
//
// An edit is committed by Return or by leaving the field (editingFinished());
// until then Undo and Redo act on the field's own history of it, as in any
// line edit, and afterwards they are left to the window.
//
// focusLost() is emitted when the field loses the keyboard focus to another
// control of its window; a menu popping up or the window itself losing the
// activation does not count. The selection of a field that the focus leaves
// is dropped without telling assistive technology, which would otherwise
// speak it as the next control is entered.
class TextField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool addressField READ addressField WRITE setAddressField)

public:
    static constexpr int maxChars = zol::kTextFieldMaxChars;

    explicit TextField(QWidget* parent = nullptr);

    bool addressField() const { return m_address; }
    void setAddressField(bool address);

    // The rule itself: text as it may stand in a field.
    static QString fieldText(const QString& text, bool address);

    // Puts text at the cursor (replacing the selection) as far as the rule
    // and the room left allow. Typing, pasting and dropping go through here.
    void insertText(const QString& text);

    // True while the field holds an edit the user has not committed yet.
    bool hasUncommittedEdit() const { return isModified(); }
    // Commits the edit as Return does.
    void commitEdit();

Q_SIGNALS:
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void pasteText();
    // Ends the field's own undo history at a committed edit.
    void endOwnHistory();
    // The object of Qt's line edit that holds the text and announces its
    // changes; null if Qt has none.
    QObject* textKeeper() const;

    bool m_address = false;
};
