#include "features/comparisons/review/ReviewGridItem.h"

#include "design/kit/KitItems.h"

#include <QQmlEngine>

namespace pindrel {

ReviewGridItem::ReviewGridItem(QQuickItem* parent) : QQuickItem(parent) {}

void ReviewGridItem::setLook(ReviewGridLook* look)
{
    if (look == look_)
        return;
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
    if (!look_ || !qmlEngine(this))
        return;
    dirty_ = false;
    dressed_ = true;
    dress();
    if (isComponentComplete())
        settle();
}

bool ReviewGridItem::dressLabel(const QByteArray& plain, const QByteArray& spoken,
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
    label_ = makeKitItem(*qmlEngine(this), speaks ? spoken : plain, *this, dress);
    return label_ != nullptr;
}

} // namespace pindrel
