#pragma once

#include <QObject>

class QTabWidget;

// Keeps a page switch from putting the keyboard focus into a value control
// that nobody chose. Qt hands the focus to the new page's first control
// when it was on the old page; the wheel and the scroll keys would then
// change that control. Instead, a click on a tab gives the focus to the
// tab bar (its arrow keys switch pages; it is still no stop of the Tab key),
// and so does Ctrl+Tab from inside a page. While the focus is on the tab
// bar or on no control, PageUp and PageDown scroll the page showing.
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

    QWidget* m_window;
    QTabWidget* m_tabs;
};
