/*
 * Redraws a grid item lazily: a content change marks it dirty and asks for a polish, so several
 * changes before one frame cost one redraw. A new look, a polish of a dirty item, or completion
 * with work outstanding goes to refresh. That has the subclass write its children in dress and,
 * once the item is complete, lay them out in settle.
 */
#include "features/comparisons/review/ReviewGridItem.h"

#include "design/kit/KitItems.h"

#include <QQmlEngine>

namespace pindrel {

ReviewGridItem::ReviewGridItem(QQuickItem* parent) : QQuickItem(parent) {}

void ReviewGridItem::setLook(ReviewGridLook* look)
{
    if (look == look_)
        return;
    // Drops every connection from the old look to this item, a subclass's own included, so
    // subclasses must connect again on lookChanged.
    if (look_)
        disconnect(look_, nullptr, this, nullptr);
    look_ = look;
    if (look)
        connect(look, &ReviewGridLook::changed, this, [this] { refresh(); });
    emit lookChanged();
    refresh();
}

void ReviewGridItem::setLabel(QQuickItem* label)
{
    if (label == label_)
        return;
    delete label_;
    label_ = label;
    labelSpeaks_ = false;
    if (label_)
        label_->setParentItem(this);
}

void ReviewGridItem::changeContent()
{
    emit contentChanged();
    dirty_ = true;
    // Before completion the mark is enough, as componentComplete checks it.
    if (isComponentComplete())
        polish();
}

void ReviewGridItem::componentComplete()
{
    QQuickItem::componentComplete();
    // Dressed as the look arrived: the text has laid itself out since, so only the layout is left.
    if (dressed_ && !dirty_)
        settle();
    else
        refresh();
}

void ReviewGridItem::updatePolish()
{
    if (dirty_)
        refresh();
}

void ReviewGridItem::refresh()
{
    // Returning here leaves dirty_ as it was, so outstanding work waits for a later refresh.
    if (!look_ || !qmlEngine(this))
        return;
    dirty_ = false;
    dressed_ = true;
    dress();
    if (isComponentComplete())
        settle();
}

bool ReviewGridItem::dressLabel(const std::function<void(QQuickItem&)>& plainLook, const QByteArray& spoken,
                                const std::function<void(QQuickItem&)>& dress)
{
    const bool speaks = look_->readerListening();
    if (label_ && labelSpeaks_ != speaks) {
        delete label_;
        label_ = nullptr;
    }
    if (label_) {
        dress(*label_);
        return false;
    }
    labelSpeaks_ = speaks;
    // The grid repeats its label in every cell: made from Text's type unless a reader needs its document.
    label_ = speaks ? makeKitItem(*qmlEngine(this), spoken, *this, dress)
                    : makeKitText(*qmlEngine(this), *this, [&](QQuickItem& label) {
                          plainLook(label);
                          dress(label);
                      });
    return label_ != nullptr;
}

} // namespace pindrel
