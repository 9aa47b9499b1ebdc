#include "design/behaviour/SheetFocus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace pindrel {

namespace {

bool takesTyping(const QQuickItem* item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && item->isVisible()
           && item->isEnabled() && !item->property("readOnly").toBool();
}

/// A control that acts when pressed, where a choice picks or sets something: a push button, a link, an icon
/// button. A button that stays checked, a card, a box and a switch are choices.
bool acts(const QQuickItem* item)
{
    if (item->inherits("pindrel::GlyphButton"))
        return true;
    return item->inherits("QQuickAbstractButton") && !item->property("checkable").toBool()
           && !item->inherits("QQuickRadioButton") && !item->inherits("QQuickCheckBox") && !item->inherits("QQuickSwitch");
}

bool isChoice(const QQuickItem* item)
{
    return item->activeFocusOnTab() && item->isEnabled() && !acts(item);
}

/// The first item under `item`, in layout order, that `fits`; null when none does.
template <typename Fits>
QQuickItem* firstIn(QQuickItem* item, Fits fits)
{
    // In the order the sheet lays its items out, which is its tab order; a multi-line field is in no tab
    // chain (Tab types a tab there), so the chain itself cannot say.
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (fits(child))
            return child;
        if (QQuickItem* found = firstIn(child, fits))
            return found;
    }
    return nullptr;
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

bool stillHolds(const QPointer<QQuickItem>& frame)
{
    return frame && frame->window() && frame->window()->activeFocusItem() == frame;
}

/// The sheet's first field, else its first choice; null while it has neither.
QQuickItem* firstInput(QQuickItem* frame)
{
    QQuickItem* field = firstFieldIn(frame);
    return field ? field : firstChoiceIn(frame);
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
            [this, frame] {
                if (!stillHolds(frame))
                    return;
                if (QQuickItem* first = firstInput(frame))
                    first->forceActiveFocus(Qt::PopupFocusReason);
                else
                    follow(frame);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    /// Looks through the sheet again after each frame's layout until its first field or choice shows or
    /// the frame no longer holds the keyboard.
    void follow(const QPointer<QQuickItem>& frame)
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(frame->window(), &QQuickWindow::afterAnimating, frame, [this, frame, connection] {
            if (!stillHolds(frame)) {
                disconnect(*connection);
                return;
            }
            QPointer<QQuickItem> first = firstInput(frame);
            if (!first)
                return;
            disconnect(*connection);
            // Not while the frame is being made ready to draw.
            QMetaObject::invokeMethod(
                this,
                [frame, first] {
                    if (stillHolds(frame) && first)
                        first->forceActiveFocus(Qt::PopupFocusReason);
                },
                Qt::QueuedConnection);
        });
    }
};

} // namespace

QQuickItem* firstFieldIn(QQuickItem* popupItem)
{
    return popupItem ? firstIn(popupItem, takesTyping) : nullptr;
}

QQuickItem* firstChoiceIn(QQuickItem* popupItem)
{
    return popupItem ? firstIn(popupItem, isChoice) : nullptr;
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
