#include "design/behaviour/ControlAccessible.h"

#include <QQuickWindow>
#include <QRectF>

#include <mutex>

namespace pindrel {

namespace {

// Qt Quick's attached `Accessible` object: a child of the item it is attached to, made when the item
// becomes accessible. Its flags and texts are read through its properties.
QObject* attachedOf(const QQuickItem* item)
{
    for (QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

bool attachedFlag(const QObject* attached, const char* name)
{
    return attached && attached->property(name).toBool();
}

QRect screenRect(const QQuickItem* item, const QRectF& local)
{
    const QQuickWindow* window = item->window();
    if (!window)
        return {};
    const QRectF scene = item->mapRectToScene(local);
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

/// The kit's glyph button, known by its class name: the kit stands above the window's behaviours.
bool isGlyphButton(const QQuickItem* item) { return item->inherits("pindrel::GlyphButton"); }

/// Qt Quick's own buttons and the kit's glyph button: a press is a click.
bool isButton(const QQuickItem* item) { return item->inherits("QQuickAbstractButton") || isGlyphButton(item); }

void collectAccessibleChildren(const QQuickItem* item, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : item->childItems()) {
        const QObject* attached = attachedOf(child);
        if (attached && !attachedFlag(attached, "ignored"))
            out.append(child);
        else if (!attached)
            collectAccessibleChildren(child, out);
    }
}

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !(isButton(item) || item->inherits("QQuickTextInput")) || !attachedOf(item))
        return nullptr;
    return new ControlAccessible(item);
}

// The role of a control whose `Accessible.role` is not set: what Qt Quick Controls give each class.
QAccessible::Role defaultRole(const QQuickItem* item)
{
    static const std::pair<const char*, QAccessible::Role> roles[] = {
        {"QQuickTextInput", QAccessible::EditableText}, {"QQuickCheckBox", QAccessible::CheckBox},
        {"QQuickCheckDelegate", QAccessible::CheckBox},   {"QQuickSwitch", QAccessible::Button},
        {"QQuickSwitchDelegate", QAccessible::ListItem},  {"QQuickRadioButton", QAccessible::RadioButton},
        {"QQuickRadioDelegate", QAccessible::RadioButton}, {"QQuickMenuItem", QAccessible::MenuItem},
        {"QQuickTabButton", QAccessible::PageTab},         {"QQuickItemDelegate", QAccessible::ListItem},
    };
    for (const auto& [className, role] : roles)
        if (item->inherits(className))
            return role;
    return QAccessible::Button;
}

constexpr int echoNormal = 0;
constexpr int echoNone = 1;

} // namespace

void installControlAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&controlFactory); });
}

// In place before the first window is made, as a control's accessible item is made once and then kept.
Q_CONSTRUCTOR_FUNCTION(installControlAccessibility)

QString accessibleInputText(const QQuickItem& input)
{
    const int echo = input.property("echoMode").toInt();
    if (echo == echoNormal)
        return input.property("text").toString();
    if (echo == echoNone)
        return {};
    // The mask as drawn, one mask character for each shown one: never the typed text.
    const QString shown = input.property("displayText").toString();
    const QString mask = input.property("passwordCharacter").toString();
    return mask.isEmpty() ? QString() : mask.repeated(shown.size());
}

ControlAccessible::ControlAccessible(QQuickItem* item) : QAccessibleObject(item)
{
    // Tell listeners that the state changed; Qt Quick's own items say nothing when one is disabled.
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
}

bool ControlAccessible::isTextInput() const { return item()->inherits("QQuickTextInput"); }

QWindow* ControlAccessible::window() const { return item()->window(); }

QRect ControlAccessible::rect() const { return screenRect(item(), QRectF(0, 0, item()->width(), item()->height())); }

QAccessibleInterface* ControlAccessible::parent() const
{
    const QQuickWindow* window = item()->window();
    const QQuickItem* content = window ? window->contentItem() : nullptr;
    for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
        if (up == content)
            return QAccessible::queryAccessibleInterface(item()->window());
        if (attachedOf(up))
            return QAccessible::queryAccessibleInterface(up);
    }
    return nullptr;
}

QList<QQuickItem*> ControlAccessible::accessibleChildren() const
{
    // A glyph button reads as its name alone: its glyph is only drawn.
    if (isGlyphButton(item()))
        return {};
    QList<QQuickItem*> children;
    collectAccessibleChildren(item(), children);
    return children;
}

QAccessibleInterface* ControlAccessible::child(int index) const
{
    const QList<QQuickItem*> children = accessibleChildren();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
}

int ControlAccessible::childCount() const { return int(accessibleChildren().size()); }

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(accessibleChildren().indexOf(qobject_cast<QQuickItem*>(child->object()))) : -1;
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const
{
    const QList<QQuickItem*> children = accessibleChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it))
            if (child->rect().contains(x, y))
                return child;
    return nullptr;
}

QAccessible::Role ControlAccessible::role() const
{
    // When a screen reader starts, and for every control made while one runs, Qt Quick writes a button's
    // role (and its own checked state) over what the screen set on the attached object. So a control drawn
    // as something else says so on itself (`accessibleRole`), a check box or radio button is one by class,
    // and only then does the attached object's role count.
    if (const QVariant own = item()->property("accessibleRole"); own.isValid() && own.toInt() != QAccessible::NoRole)
        return QAccessible::Role(own.toInt());
    if (item()->inherits("QQuickCheckBox") || item()->inherits("QQuickCheckDelegate"))
        return QAccessible::CheckBox;
    if (item()->inherits("QQuickRadioButton") || item()->inherits("QQuickRadioDelegate"))
        return QAccessible::RadioButton;
    const QObject* attached = attachedOf(item());
    const auto set = attached ? QAccessible::Role(attached->property("role").toInt()) : QAccessible::NoRole;
    return set != QAccessible::NoRole ? set : defaultRole(item());
}

QAccessible::State ControlAccessible::state() const
{
    const QObject* attached = attachedOf(item());
    QAccessible::State st;
    // A check box or radio button drawn from Qt's templates keeps its state on itself, not on the attached
    // object, until something sets it there.
    const QAccessible::Role shownRole = role();
    const bool checkableButton = item()->inherits("QQuickAbstractButton")
        && (item()->property("checkable").toBool() || shownRole == QAccessible::CheckBox
            || shownRole == QAccessible::RadioButton);
    st.checkable = attachedFlag(attached, "checkable") || checkableButton;
    st.checked = attachedFlag(attached, "checked") || (checkableButton && item()->property("checked").toBool());
    // A control that is current or chosen without being checkable itself (a tab, a list's current row).
    if (const QVariant own = item()->property("accessibleChecked"); own.isValid()) {
        st.checkable = true;
        st.checked = own.toBool();
    }
    st.editable = attachedFlag(attached, "editable");
    st.focusable = attachedFlag(attached, "focusable") || item()->activeFocusOnTab();
    st.focused = attachedFlag(attached, "focused") || item()->hasActiveFocus();
    st.multiLine = attachedFlag(attached, "multiLine");
    st.readOnly = attachedFlag(attached, "readOnly");
    st.selected = attachedFlag(attached, "selected");
    st.selectable = attachedFlag(attached, "selectable");
    st.pressed = attachedFlag(attached, "pressed");
    st.checkStateMixed = attachedFlag(attached, "checkStateMixed");
    st.defaultButton = attachedFlag(attached, "defaultButton");
    st.selectableText = attachedFlag(attached, "selectableText");
    st.searchEdit = attachedFlag(attached, "searchEdit");
    st.passwordEdit = attachedFlag(attached, "passwordEdit")
                      || (isTextInput() && item()->property("echoMode").toInt() != echoNormal);
    st.disabled = !item()->isEnabled();
    st.invisible = !item()->window() || !item()->isVisible() || qFuzzyIsNull(item()->opacity());
    return st;
}

QString ControlAccessible::text(QAccessible::Text type) const
{
    const QObject* attached = attachedOf(item());
    switch (type) {
    case QAccessible::Name: {
        QString name = attached ? attached->property("name").toString() : QString();
        // Qt Quick hides a password field's name; the kit's field gives it again as `accessibleLabel`. A
        // button named by no one reads as its text or title.
        for (const char* source : {"accessibleLabel", "text", "title"}) {
            if (!name.isEmpty())
                break;
            if (!isTextInput() || qstrcmp(source, "accessibleLabel") == 0)
                name = item()->property(source).toString();
        }
        return name;
    }
    case QAccessible::Description:
        return attached ? attached->property("description").toString() : QString();
    case QAccessible::Value:
        return isTextInput() ? accessibleInputText(*item()) : QString();
    default:
        return {};
    }
}

void ControlAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type != QAccessible::Value || !isTextInput() || !item()->isEnabled())
        return;
    item()->setProperty("text", text);
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && isTextInput())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleObject::interface_cast(type);
}

QStringList ControlAccessible::actionNames() const
{
    QStringList names;
    const QAccessible::State st = state();
    if (st.disabled)
        return names;
    if (role() == QAccessible::Button || role() == QAccessible::MenuItem || role() == QAccessible::PageTab)
        names << pressAction();
    if (st.checkable)
        names << toggleAction();
    if (st.focusable)
        names << setFocusAction();
    return names;
}

void ControlAccessible::doAction(const QString& actionName)
{
    // A disabled control does nothing, from a pointer or from assistive technology.
    if (!item()->isEnabled())
        return;
    if (actionName == setFocusAction()) {
        item()->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    // A button does what a click does; anything else runs the handler given to its attached `Accessible`.
    const bool button = isButton(item());
    if (actionName == pressAction()) {
        if (button)
            QMetaObject::invokeMethod(item(), "clicked");
        else if (QObject* attached = attachedOf(item()))
            QMetaObject::invokeMethod(attached, "pressAction");
    } else if (actionName == toggleAction()) {
        if (button) {
            QMetaObject::invokeMethod(item(), "toggle");
            QMetaObject::invokeMethod(item(), "toggled");
        } else if (QObject* attached = attachedOf(item())) {
            QMetaObject::invokeMethod(attached, "toggleAction");
        }
    }
}

QStringList ControlAccessible::keyBindingsForAction(const QString&) const { return {}; }

void ControlAccessible::selection(int index, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (index != 0 || selectionCount() == 0)
        return;
    *startOffset = item()->property("selectionStart").toInt();
    *endOffset = item()->property("selectionEnd").toInt();
}

int ControlAccessible::selectionCount() const
{
    return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
}

void ControlAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ControlAccessible::removeSelection(int) { QMetaObject::invokeMethod(item(), "deselect"); }

void ControlAccessible::setSelection(int, int startOffset, int endOffset)
{
    QMetaObject::invokeMethod(item(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
}

int ControlAccessible::cursorPosition() const { return item()->property("cursorPosition").toInt(); }

void ControlAccessible::setCursorPosition(int position) { item()->setProperty("cursorPosition", position); }

QString ControlAccessible::text(int startOffset, int endOffset) const
{
    const QString all = accessibleInputText(*item());
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
        return {};
    return all.mid(startOffset, endOffset - startOffset);
}

int ControlAccessible::characterCount() const { return int(accessibleInputText(*item()).size()); }

QRect ControlAccessible::characterRect(int offset) const
{
    QRectF local;
    QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, local), Q_ARG(int, offset));
    return screenRect(item(), local);
}

int ControlAccessible::offsetAtPoint(const QPoint& point) const
{
    for (int offset = 0, count = characterCount(); offset < count; ++offset)
        if (characterRect(offset).united(characterRect(offset + 1)).contains(point))
            return offset;
    return -1;
}

void ControlAccessible::scrollToSubstring(int, int) {}

QString ControlAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace pindrel
