#pragma once
// What assistive technology reads of buttons and text fields. Qt Quick 6.4's own accessible items report
// a disabled control as enabled and hand a password field's plain text to anyone on the accessibility
// bus; these take their place for every button and text input of the application.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>

namespace pindrel {

/// Puts the accessible items below in place of Qt Quick's for every button and text input. Idempotent.
void installControlAccessibility();

/// The text a text input gives to assistive technology: its text, or the mask for a masked one (no text
/// at all when it echoes nothing).
QString accessibleInputText(const QQuickItem& input);

/// One accessible Qt Quick control: role, name and the flags Qt Quick's attached `Accessible` holds, plus
/// `disabled` from the item; the text interface for text inputs, masked where the input is. A control drawn
/// as something other than a button (a tab, a link, a list row) also states `accessibleRole` and, where it
/// can be current, `accessibleChecked` on itself: Qt Quick overwrites the attached role and checked state of
/// every control when a screen reader starts. Check boxes and radio buttons are read as such by class.
class ControlAccessible : public QAccessibleObject, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    explicit ControlAccessible(QQuickItem* item);

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override;
    QRect rect() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    void selection(int index, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int index) override;
    void setSelection(int index, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    bool isTextInput() const;
    QList<QQuickItem*> accessibleChildren() const;
};

} // namespace pindrel
