#pragma once

class QObject;

// Keeps the keyboard with the window that has the system's focus when that
// focus moves while a popup (a list's drop-down, a completion list, a menu)
// is open. Qt 6.4 ignores such a move for its widgets (the window gets the
// system's focus, but Qt makes no window of its own active) and does not
// make up for it when the popup closes: no control then has the keyboard
// focus, keys go nowhere and a screen reader hears nothing. The file
// dialog's completion list closes a moment after the dialog, and a window
// manager that focuses the main window in that moment leaves it so. Once
// the last popup has closed, the window with the system's focus is made the
// active one, as Qt does when no popup is open.
//
// Watches for as long as owner lives.
void activateAfterPopups(QObject* owner);
