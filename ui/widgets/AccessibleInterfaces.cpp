#include "AccessibleInterfaces.h"

#include "ScreenReaderNotice.h"
#include "TextField.h"
#include "ValueSpinBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QChildEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <utility>

QString accessibleTextPart(const QString& text, int startOffset, int endOffset) {
    const int size = int(text.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, 0, size);
    return startOffset < endOffset ? text.mid(startOffset, endOffset - startOffset) : QString();
}

QString noTextAttributes(int characterCount, int* startOffset, int* endOffset) {
    *startOffset = 0;
    *endOffset = characterCount;
    return {};
}

namespace {

QString textPart(const QString& text, int startOffset, int endOffset) {
    return accessibleTextPart(text, startOffset, endOffset);
}

// The text of a control that is, or holds, a QLineEdit: read, with the
// field's cursor and selection, and edited by the control's own rule. A field
// that hides its text (a password) hands out its length but not its
// characters.
class FieldText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    QString text(int startOffset, int endOffset) const override {
        return hidden() ? QString() : textPart(shownText(), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return hidden() ? noText(startOffset, endOffset)
                        : QAccessibleTextInterface::textBeforeOffset(offset, boundaryType,
                                                                     startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return hidden() ? noText(startOffset, endOffset)
                        : QAccessibleTextInterface::textAfterOffset(offset, boundaryType,
                                                                    startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return hidden() ? noText(startOffset, endOffset)
                        : QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                                 endOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    int cursorPosition() const override { return line() ? line()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (line())
            line()->setCursorPosition(position);
    }
    int selectionCount() const override { return line() && line()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = line()->selectionStart();
        *endOffset = line()->selectionEnd();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0 && line())
            line()->setSelection(startOffset, endOffset - startOffset);
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0 && line())
            line()->deselect();
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        return noTextAttributes(characterCount(), startOffset, endOffset);
    }
    // Where the character is drawn, from the field's font and alignment, for
    // a text that fits its field (the program's values do).
    QRect characterRect(int offset) const override {
        QLineEdit* edit = line();
        const QString shown = text(0, -1);
        if (!edit || offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(edit->font());
        const QRect area = edit->contentsRect().marginsRemoved(edit->textMargins());
        const int width = metrics.horizontalAdvance(shown);
        const Qt::Alignment align =
            QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
        int x = area.left();
        if (align & Qt::AlignRight)
            x = area.right() + 1 - width;
        else if (align & Qt::AlignHCenter)
            x = area.left() + (area.width() - width) / 2;
        x += metrics.horizontalAdvance(shown.left(offset));
        const QRect rect(x, area.top() + (area.height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
        return QRect(edit->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        QLineEdit* edit = line();
        return edit ? edit->cursorPositionAt(edit->mapFromGlobal(point)) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }

    // QAccessibleEditableTextInterface: the edited text is put into the
    // control as a command puts it, by the control's rule.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString edited = shownText();
        startOffset = std::clamp(startOffset, 0, int(edited.size()));
        endOffset = std::clamp(endOffset, startOffset, int(edited.size()));
        putText(edited.replace(startOffset, endOffset - startOffset, text));
    }

protected:
    // The control's text, hidden or not, and the field that shows it.
    virtual QString shownText() const = 0;
    virtual QLineEdit* line() const = 0;
    // Puts an edited text into the control by its rule.
    virtual void putText(const QString& text) = 0;

private:
    bool hidden() const { return line() && line()->echoMode() != QLineEdit::Normal; }
    static QString noText(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }
};

// A ValueSpinBox: its value, bounds and step, and the text it shows (read,
// and edited by the box's value rule). Qt gives the box's inner field no
// interface of its own, so the text is read from the box and its field here.
class SpinBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public FieldText {
public:
    explicit SpinBoxAccessible(ValueSpinBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    ValueSpinBox* spinBox() const { return static_cast<ValueSpinBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return spinBox()->text();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        switch (t) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return spinBox()->value(); }
    // As if the number had been typed: rounded, clamped, shown in display form.
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            spinBox()->setNumber(number);
    }
    QVariant maximumValue() const override { return spinBox()->maximum(); }
    QVariant minimumValue() const override { return spinBox()->minimum(); }
    QVariant minimumStepSize() const override { return spinBox()->singleStep(); }

    using FieldText::text;

protected:
    QString shownText() const override { return spinBox()->text(); }
    // The box's field (every spin box has one).
    QLineEdit* line() const override { return spinBox()->field(); }
    void putText(const QString& text) override { spinBox()->setText(text); }
};

// A TextField: Qt's own line-edit interface, except that the text reports no
// attributes in one run over the whole text (see noTextAttributes()), and a
// text put in by a client, whole or edited, goes through the field's rule
// (its characters and length), as a pasted text does.
class TextFieldAccessible final : public QAccessibleWidget, public FieldText {
public:
    explicit TextFieldAccessible(TextField* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    TextField* field() const { return static_cast<TextField*>(widget()); }

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Value) {
            if (field()->echoMode() == QLineEdit::Normal)
                text = field()->text();
            else if (field()->echoMode() != QLineEdit::NoEcho)
                text = QString(field()->text().size(), u'*');
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    using FieldText::text;

protected:
    QString shownText() const override { return field()->text(); }
    QLineEdit* line() const override { return field(); }
    void putText(const QString& text) override { field()->setText(text); }
};

// Makes an opened list say its current item. Qt gives the focus to the
// drop-down's view and announces the view alone ("List with 12 items."), and
// announces an item only when the current item moves. Once the drop-down has
// been shown, and Qt has announced its view, the current item is announced
// as the view's focused child. (The drop-down is made when it is first
// opened; it is not made here.)
class OpenedListFocus final : public QObject {
public:
    explicit OpenedListFocus(QComboBox* list) : QObject(list), m_list(list) {
        list->installEventFilter(this);
        // The drop-down, once made, is a window that is a child of the list.
        for (QObject* child : list->children())
            watchDropDown(child);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_list && event->type() == QEvent::ChildAdded) {
            watchDropDown(static_cast<QChildEvent*>(event)->child());
        } else if (watched != m_list && event->type() == QEvent::Show) {
            QMetaObject::invokeMethod(this, &OpenedListFocus::announceCurrent,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    void watchDropDown(QObject* child) {
        if (child != this && child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            child->installEventFilter(this);
    }

    void announceCurrent() {
        QAbstractItemView* view = m_list->view();
        const QModelIndex current = view->currentIndex();
        if (!view->hasFocus() || !current.isValid() || !QAccessible::isActive())
            return;
        QAccessibleEvent focused(view, QAccessible::Focus);
        focused.setChild(current.row());
        QAccessible::updateAccessibility(&focused);
    }

    QComboBox* m_list;
};

// A list: named by its accessible name (else its caption, else its current
// item); its value is the current item, which it also reports as its text
// (read only), since Qt's bridge on Linux passes on neither the value text
// nor a selection; its child is the popup list.
//
// A change of the current item (by a key, the wheel, a client or Open) is
// announced as a change of that text: the new item put in whole at the
// start, then the old one taken away after it. In the focused list the
// text reads as selected whole, as the chosen item: a screen reader hears an
// inserted text that is also the selection (Orca speaks no other text change
// of a closed list; it
// passes over the name and selection events Qt sends for a list, and Qt's
// bridge gives a list no selection interface). The name, what the list sets,
// stays as it is.
class ListAccessible final : public QAccessibleWidget, public ReadOnlyTextInterface {
public:
    explicit ListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox), m_announced(value()) {
        const QObjectList& kids = list->children();
        if (std::none_of(kids.begin(), kids.end(), [](QObject* kid) {
                return dynamic_cast<OpenedListFocus*>(kid) != nullptr;
            }))
            new OpenedListFocus(list);
        // The interface lives as long as its list (Qt deletes it when the
        // list goes) and ends the connection when it goes itself.
        m_itemChanged = QObject::connect(list, &QComboBox::currentIndexChanged, list,
                                         [this] { announceValue(); });
    }
    ~ListAccessible() override { QObject::disconnect(m_itemChanged); }

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    // The current item, or the text of an editable list's field.
    QString value() const {
        return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return value();
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? value() : text;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the current item, with no cursor of its own (an
    // editable list's field has its own interface). While the list has the
    // focus, the chosen item is the selection, whole; a client cannot change
    // it. A list without the focus has no selection: Orca adds the selected
    // text of the controls around a text field to what it says of the
    // field's selection, and said "1 selected." of an address field beside
    // a list showing "1".
    QString readOnlyText() const override { return value(); }
    int selectionCount() const override { return list()->hasFocus() && !value().isEmpty() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 && selectionCount() > 0 ? int(value().size()) : 0;
    }

    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == list()->view())
            return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        s.editable = list()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& actionName) const override {
        if (actionName == showMenuAction() || actionName == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Announces a new current item as the change of the list's text. An
    // editable list's field announces its own text.
    void announceValue() {
        if (list()->isEditable())
            return;
        const QString now = value();
        if (now == m_announced)
            return;
        const QString before = std::exchange(m_announced, now);
        if (!now.isEmpty()) {
            QAccessibleTextInsertEvent inserted(list(), 0, now);
            QAccessible::updateAccessibility(&inserted);
        }
        if (!before.isEmpty()) {
            QAccessibleTextRemoveEvent removed(list(), int(now.size()), before);
            QAccessible::updateAccessibility(&removed);
        }
    }

    // The text last announced.
    QString m_announced;
    QMetaObject::Connection m_itemChanged;
};

// A caption whose buddy is a named control: it reads as what the control
// sets ("Serial 1 baud rate"), not as its shown text ("Baud Rate:"). Screen
// readers announce a control by the caption it is labelled by before its own
// name, and captions repeat from group to group ("IP Address:" under
// Ethernet and under Wi-Fi).
class CaptionAccessible final : public QAccessibleWidget {
public:
    explicit CaptionAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QWidget* buddy = label()->buddy();
            if (buddy && !buddy->accessibleName().isEmpty())
                return buddy->accessibleName();
            return label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                related.append({buddy, QAccessible::Labelled});
        }
        return related;
    }
};

// One page tab of a tab bar: named by its tab, focused while it is the
// current tab of a focused bar, and pressed to show its page.
class PageTabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_bar ? QAccessible::queryAccessibleInterface(m_bar) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_index == m_bar->currentIndex();
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        s.focused = current && m_bar->hasFocus();
        s.invisible = !m_bar->isVisible();
        s.disabled = !m_bar->isTabEnabled(m_index);
        return s;
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QString name = m_bar->accessibleTabName(m_index);
        return name.isEmpty() ? m_bar->tabText(m_index).remove(u'&') : name;
    }
    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// The page tabs of a window: only the tabs are its children. Qt also counts
// the bar's two scroll buttons, so a screen reader said "2 of 8" for the
// second of six tabs.
class PageTabListAccessible final : public QAccessibleWidget {
public:
    explicit PageTabListAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~PageTabListAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        while (m_tabs.size() <= index) {
            auto* tab = new PageTabAccessible(bar(), int(m_tabs.size()));
            m_tabs.append(QAccessible::registerAccessibleInterface(tab));
        }
        return QAccessible::accessibleInterface(m_tabs.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < int(m_tabs.size()); ++i) {
            if (QAccessible::accessibleInterface(m_tabs.at(i)) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // The list reads as the page it shows.
        if (t == QAccessible::Name && bar()->currentIndex() >= 0)
            return child(bar()->currentIndex())->text(t);
        return QAccessibleWidget::text(t);
    }

private:
    mutable QList<QAccessible::Id> m_tabs;
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ValueSpinBox")) {
        if (auto* box = qobject_cast<ValueSpinBox*>(object))
            return new SpinBoxAccessible(box);
    } else if (className == QLatin1String("TextField")) {
        if (auto* field = qobject_cast<TextField*>(object))
            return new TextFieldAccessible(field);
    } else if (className == QLatin1String("QComboBox")) {
        if (auto* list = qobject_cast<QComboBox*>(object))
            return new ListAccessible(list);
    } else if (className == QLatin1String("QLabel")) {
        auto* label = qobject_cast<QLabel*>(object);
        if (label && label->buddy())
            return new CaptionAccessible(label);
    } else if (className == QLatin1String("ScreenReaderNotice")) {
        if (auto* notice = qobject_cast<ScreenReaderNotice*>(object))
            return new QAccessibleWidget(notice, QAccessible::Notification);
    } else if (className == QLatin1String("QTabBar")) {
        if (auto* bar = qobject_cast<QTabBar*>(object))
            return new PageTabListAccessible(bar);
    } else if (className == QLatin1String("QStackedWidget")) {
        // The stack of a page control is layout only: what a user enters is
        // the page, named after its tab, not a "layered pane".
        auto* stack = qobject_cast<QStackedWidget*>(object);
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
            return new QAccessibleWidget(stack, QAccessible::Client);
    } else if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        // A plain widget shown as a window of its own (the main window) is a
        // window: Qt would make it a plain client area, which announces no
        // activation and so no title.
        auto* widget = static_cast<QWidget*>(object);
        if (widget->isWindow() && widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
        // A page of a page control is a panel named after its tab, which a
        // screen reader speaks as the focus enters it.
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
            return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    return nullptr;
}

} // namespace

void describeByNote(QWidget* control, const QLabel* note) {
    QStringList parts;
    // Qt reads a control's hint as its description only while it has no
    // description of its own, so the hint comes first.
    if (!control->toolTip().isEmpty())
        parts.append(control->toolTip());
    parts.append(note->text().simplified());
    control->setAccessibleDescription(parts.join(u' '));
}

void installAccessibleInterfaces() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(accessibleFactory);
}
