#include "design/env/Environment.h"

#include <QtQml/qqml.h>

namespace pindrel {
namespace {

EnvironmentAttached* existing(QObject* item)
{
    return qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<Environment>(item, false));
}

} // namespace

EnvironmentAttached::EnvironmentAttached(QObject* owner) : QObject(owner), item_(qobject_cast<QQuickItem*>(owner))
{
    if (item_)
        connect(item_, &QQuickItem::parentChanged, this, [this] { refreshSubtree(item_); });
    effective_ = inherited();
}

bool EnvironmentAttached::inherited() const
{
    if (!item_)
        return false;
    for (QQuickItem* up = item_->parentItem(); up; up = up->parentItem())
        if (auto* env = existing(up); env && env->own_)
            return *env->own_;
    return false;
}

void EnvironmentAttached::setFlattened(bool value)
{
    if (own_ == value)
        return;
    own_ = value;
    refreshSubtree(item_);
}

void EnvironmentAttached::resetFlattened()
{
    if (!own_)
        return;
    own_.reset();
    refreshSubtree(item_);
}

void EnvironmentAttached::refresh()
{
    const bool next = own_ ? *own_ : inherited();
    if (next == effective_)
        return;
    effective_ = next;
    emit flattenedChanged();
}

void EnvironmentAttached::refreshSubtree(QQuickItem* item)
{
    if (!item)
        return;
    if (auto* env = existing(item))
        env->refresh();
    for (QQuickItem* child : item->childItems())
        refreshSubtree(child);
}

} // namespace pindrel
