/*
 * Turns Return and the keypad's Enter into button presses through one event filter on the
 * application object. A focused, enabled button gets the key as Space. Otherwise a key press that
 * has travelled up to a popup's frame emits `clicked` on the default button found beneath it. Keys
 * that fit neither case go on unchanged.
 */
#include "design/behaviour/ReturnKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace pindrel {

namespace {

bool isReturn(const QKeyEvent& key)
{
    // Keypad Enter carries KeypadModifier, so that bit is masked out; Ctrl with keypad Enter still
    // leaves Ctrl and is refused.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QQuickItem* findDefault(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) {
        // Items under a hidden parent are not visible either, so the whole subtree can be skipped.
        if (!child->isVisible())
            continue;
        if (child->property("isDefault").toBool())
            return child->isEnabled() ? child : nullptr;
        if (QQuickItem* found = findDefault(child))
            return found;
    }
    return nullptr;
}

class ReturnKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* item = qobject_cast<QQuickItem*>(receiver);
        if (!item || !isReturn(*key))
            return false;
        if (item->inherits("QQuickAbstractButton") && item->hasActiveFocus() && item->isEnabled()) {
            // The focused button keeps Return from any shortcut, and hears it as Space.
            if (type == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // This Space passes through the same filter and is let by, since `isReturn` refuses
            // it. Press and release are both translated, because the button clicks on the release.
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
            QCoreApplication::sendEvent(item, &space);
            // If the button leaves the Space unaccepted, Qt Quick offers the Return to the parent
            // item next.
            event->setAccepted(space.isAccepted());
            return true;
        }
        // A key that nothing inside a sheet took reaches its frame last.
        if (type == QEvent::KeyPress && !key->isAutoRepeat() && item->inherits("QQuickPopupItem"))
            if (QQuickItem* button = defaultButtonIn(item)) {
                QMetaObject::invokeMethod(button, "clicked");
                event->accept();
                return true;
            }
        return false;
    }
};

} // namespace

QQuickItem* defaultButtonIn(QQuickItem* popupItem) { return popupItem ? findDefault(popupItem) : nullptr; }

void installReturnKey()
{
    static ReturnKeyFilter* filter = nullptr;
    // Without an application object `filter` stays null, so a later call can still install it.
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ReturnKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace pindrel
