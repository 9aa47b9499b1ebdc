#include "design/kit/SheetFocus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace pindrel {

namespace {

bool takesTyping(const QQuickItem* item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && item->isVisible()
           && item->isEnabled() && !item->property("readOnly").toBool();
}

bool insideSheet(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem"))
            return true;
    return false;
}

/// The sheet's frame, or a scope in it that the content is loaded into (a Loader, a FocusScope) holding the
/// keyboard itself: no control in it has it.
bool holdsNothing(const QObject* receiver)
{
    if (receiver->inherits("QQuickPopupItem"))
        return true;
    const auto* item = qobject_cast<const QQuickItem*>(receiver);
    return item && (item->inherits("QQuickLoader") || qstrcmp(item->metaObject()->className(), "QQuickFocusScope") == 0)
           && insideSheet(item);
}

class SheetFocusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !holdsNothing(receiver))
            return false;
        // After the focus change has ended: the sheet's content may still be loading.
        QPointer<QQuickItem> frame = qobject_cast<QQuickItem*>(receiver);
        QMetaObject::invokeMethod(
            this,
            [frame] {
                if (!frame || !frame->window() || frame->window()->activeFocusItem() != frame)
                    return;
                if (QQuickItem* field = firstFieldIn(frame))
                    field->forceActiveFocus(Qt::PopupFocusReason);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

QQuickItem* firstFieldIn(QQuickItem* popupItem)
{
    if (!popupItem)
        return nullptr;
    // In the order the sheet lays its items out, which is its tab order; a multi-line field is in no tab
    // chain (Tab types a tab there), so the chain itself cannot say.
    for (QQuickItem* child : popupItem->childItems()) {
        if (!child->isVisible())
            continue;
        if (takesTyping(child))
            return child;
        if (QQuickItem* field = firstFieldIn(child))
            return field;
    }
    return nullptr;
}

void installSheetFocus()
{
    static SheetFocusFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new SheetFocusFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace pindrel
