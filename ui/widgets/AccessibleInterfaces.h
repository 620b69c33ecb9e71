#pragma once

// What assistive technology reads from the program's value controls, where
// Qt's own interfaces fall short:
// - a ValueSpinBox reports its step (Increase and Decrease move by one
//   step) and takes a value set through the value interface by its own
//   rules, as if the number had been typed; its text is the text it shows,
//   and text edited through the interface is put in by the same rules;
// - a TextField's text is put in by the field's rule when a client edits it,
//   and it reads whole (its text has no attributes, which Qt reports so
//   that Orca speaks the text without its last character);
// - a list (QComboBox and its subclasses) is named by its accessible name,
//   what it sets, on every platform; Qt names it after its current item on
//   Linux, so a user would hear the value but not what it is; it reports
//   its current item as its value and as its read-only text (selected
//   while the list has the focus), a new current item as a change of that
//   text, and, once opened, its current item as the focused one;
// - a caption with a buddy reads as its buddy's accessible name, so that a
//   control is announced by what it sets, not by its shown caption;
// - a plain widget shown as a window (the main window) is a window, so its
//   activation and title are announced;
// - a tab bar's children are its tabs alone (Qt counts its scroll buttons
//   too), and a page control's pages are panels named after their tabs
//   (Qt reports the stack that holds them as a "layered pane").
// Installs the interfaces once; later calls do nothing.
void installAccessibleInterfaces();

#include <QAccessibleTextInterface>
#include <QString>

class QLabel;
class QWidget;

// Makes a note that a page shows beside a control (a caption-like text that
// explains it, "Unloads audio files when playback completes.") the
// control's description, after the control's own hint: a screen reader
// speaks it with the control.
void describeByNote(QWidget* control, const QLabel* note);

// The characters of text from startOffset up to endOffset (-1: the end), the
// offsets kept within the text as a client may send any: what a read-only
// text interface hands out.
QString accessibleTextPart(const QString& text, int startOffset, int endOffset);

// The attributes of a text that has none: no attributes, in one run over the
// whole text. (An empty run at the offset, as Qt's line edit reports, makes
// Orca, which joins the runs to find the text it speaks, stop one character
// short of the end.)
QString noTextAttributes(int characterCount, int* startOffset, int* endOffset);

// The text interface of an object that shows a value as text a client reads
// but cannot edit: readOnlyText(), with no cursor, no selection (unless a
// subclass says otherwise), no attributes and no places of its own.
class ReadOnlyTextInterface : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override {
        return accessibleTextPart(readOnlyText(), startOffset, endOffset);
    }
    int characterCount() const override { return int(readOnlyText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    void setSelection(int, int, int) override {}
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        return noTextAttributes(characterCount(), startOffset, endOffset);
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    virtual QString readOnlyText() const = 0;
};
