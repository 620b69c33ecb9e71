#pragma once

#include <QObject>

class QTabWidget;

// Keeps a page switch from putting the keyboard focus into a value control
// that nobody chose. Qt hands the focus to the new page's first control
// when it was on the old page; the wheel and the scroll keys would then
// change that control. Instead, a click on a tab gives the focus to the
// tab bar (its arrow keys switch pages; it is still no stop of the Tab key),
// and so do the page keys from inside a page. While the focus is on the tab
// bar or on no control, PageUp and PageDown scroll the page showing.
//
// The page keys (Ctrl+Tab and Ctrl+PageDown to the next page, Ctrl+Shift+Tab
// and Ctrl+PageUp to the one before, round at the ends) switch pages
// wherever the focus is in the window, a list that is open included (it
// closes as Escape closes it), and leave the focus on the tab bar; no
// control sees them, so none takes them for a step of its value.
class PageFocus final : public QObject {
    Q_OBJECT

public:
    // Watches window and its page control tabs; the object is a child of
    // window.
    static PageFocus* install(QWidget* window, QTabWidget* tabs);

    // Moves the focus onto the tab bar when it is inside a page. True when
    // it moved.
    bool leavePage();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageFocus(QWidget* window, QTabWidget* tabs);
    // Whether a key sent to receiver is the window's to take: the receiver
    // is in the window, or in a list's drop-down opened over it.
    bool isInWindow(const QWidget* receiver) const;
    void switchPage(int by);

    QWidget* m_window;
    QTabWidget* m_tabs;
};
