#pragma once

// What assistive technology reads from the program's value controls, where
// Qt's own interfaces fall short:
// - a ValueSpinBox reports its step (Increase and Decrease move by one
//   step) and takes a value set through the value interface by its own
//   rules, as if the number had been typed; its text is the text it shows,
//   and text edited through the interface is put in by the same rules;
// - a list (QComboBox and its subclasses) is named by its accessible name,
//   what it sets, on every platform; Qt names it after its current item on
//   Linux, so a user would hear the value but not what it is; it reports
//   its current item as its value and as its (read-only, selected) text,
//   and a new current item as a change of that text;
// - a caption with a buddy reads as its buddy's accessible name, so that a
//   control is announced by what it sets, not by its shown caption;
// - a plain widget shown as a window (the main window) is a window, so its
//   activation and title are announced;
// - a tab bar's children are its tabs alone (Qt counts its scroll buttons
//   too), and a page control's pages are panels named after their tabs
//   (Qt reports the stack that holds them as a "layered pane").
// Installs the interfaces once; later calls do nothing.
void installAccessibleInterfaces();

class QString;
// The characters of text from startOffset up to endOffset (-1: the end), the
// offsets kept within the text as a client may send any: what a read-only
// text interface hands out.
QString accessibleTextPart(const QString& text, int startOffset, int endOffset);
