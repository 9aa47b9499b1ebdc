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
    refresh();
}

void ReviewGridItem::updatePolish()
{
    if (dirty_)
        refresh();
}

bool ReviewGridItem::startRefresh()
{
    if (!isComponentComplete() || !look_ || !qmlEngine(this))
        return false;
    dirty_ = false;
    return true;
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
