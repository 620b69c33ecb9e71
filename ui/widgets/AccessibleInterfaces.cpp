#include "AccessibleInterfaces.h"

#include "ValueSpinBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A ValueSpinBox: its value, bounds and step, and the text of its field
// (read and edited through the field's own interface).
class SpinBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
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

    // QAccessibleTextInterface, through the field.
    void addSelection(int startOffset, int endOffset) override {
        field()->addSelection(startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return field()->attributes(offset, startOffset, endOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int selectionCount() const override { return field()->selectionCount(); }
    int offsetAtPoint(const QPoint& point) const override { return field()->offsetAtPoint(point); }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        field()->selection(selectionIndex, startOffset, endOffset);
    }
    QString text(int startOffset, int endOffset) const override {
        return field()->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return field()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return field()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return field()->textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override { field()->removeSelection(selectionIndex); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        field()->setSelection(selectionIndex, startOffset, endOffset);
    }
    int characterCount() const override { return field()->characterCount(); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->scrollToSubstring(startIndex, endIndex);
    }

    // QAccessibleEditableTextInterface, through the field.
    void deleteText(int startOffset, int endOffset) override {
        editableField()->deleteText(startOffset, endOffset);
    }
    void insertText(int offset, const QString& text) override {
        editableField()->insertText(offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        editableField()->replaceText(startOffset, endOffset, text);
    }

private:
    QAccessibleInterface* fieldInterface() const {
        return QAccessible::queryAccessibleInterface(
            spinBox()->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit")));
    }
    QAccessibleTextInterface* field() const { return fieldInterface()->textInterface(); }
    QAccessibleEditableTextInterface* editableField() const {
        return fieldInterface()->editableTextInterface();
    }
};

// A list: named by its accessible name (else its caption, else its current
// item); its value is the current item; its child is the popup list.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        const QString value =
            list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        if (t == QAccessible::Value)
            return value;
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? value : text;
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
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ValueSpinBox")) {
        if (auto* box = qobject_cast<ValueSpinBox*>(object))
            return new SpinBoxAccessible(box);
    } else if (className == QLatin1String("QComboBox")) {
        if (auto* list = qobject_cast<QComboBox*>(object))
            return new ListAccessible(list);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
