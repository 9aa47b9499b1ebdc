/*
 * Works out two inherited values by walking up the item tree and caches the results in effective_
 * and reporter_. Setting or resetting a value, or moving an item to another parent or window,
 * pushes a refresh down the subtree. There every attached object recomputes its values and signals
 * those that differ.
 */
#include "design/env/Environment.h"

#include <QtQml/qqml.h>

namespace pindrel {
namespace {

EnvironmentAttached* existing(QObject* owner)
{
    // The false asks for an attached object only if one exists. Creating them here would attach
    // one to each item a walk passes.
    return owner ? qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<Environment>(owner, false))
                 : nullptr;
}

} // namespace

EnvironmentAttached::EnvironmentAttached(QObject* owner)
    : QObject(owner), item_(qobject_cast<QQuickItem*>(owner)), window_(qobject_cast<QQuickWindow*>(owner))
{
    if (item_) {
        // An item's parentChanged tells of its own move, not of an ancestor's, so the items below
        // are refreshed from here.
        connect(item_, &QQuickItem::parentChanged, this, [this] { refreshSubtree(item_); });
        connect(item_, &QQuickItem::windowChanged, this, [this] { refreshSubtree(item_); });
    }
    effective_ = inherited();
    reporter_ = inheritedReporter();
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

ProblemReporter* EnvironmentAttached::inheritedReporter() const
{
    if (!item_)
        return nullptr;
    // Tests ownsReporter_, not the pointer: a reporter explicitly set to null ends the search and
    // hides one set further up.
    for (QQuickItem* up = item_->parentItem(); up; up = up->parentItem())
        if (auto* env = existing(up); env && env->ownsReporter_)
            return env->ownReporter_;
    if (auto* env = existing(item_->window()); env && env->ownsReporter_)
        return env->ownReporter_;
    return nullptr;
}

void EnvironmentAttached::setFlattened(bool value)
{
    // An unset own_ differs from false, so a first false is stored and shields the items below
    // from a true further up.
    if (own_ == value)
        return;
    own_ = value;
    refreshBelow();
}

void EnvironmentAttached::resetFlattened()
{
    if (!own_)
        return;
    own_.reset();
    refreshBelow();
}

void EnvironmentAttached::setProblemReporter(ProblemReporter* reporter)
{
    if (ownsReporter_ && ownReporter_ == reporter)
        return;
    ownsReporter_ = true;
    ownReporter_ = reporter;
    // Going from A to B and back to A finds the first connection to A still there;
    // UniqueConnection prevents a second.
    if (reporter)
        connect(reporter, &QObject::destroyed, this, &EnvironmentAttached::refreshBelow, Qt::UniqueConnection);
    refreshBelow();
}

void EnvironmentAttached::resetProblemReporter()
{
    if (!ownsReporter_)
        return;
    ownsReporter_ = false;
    ownReporter_.clear();
    refreshBelow();
}

void EnvironmentAttached::refresh()
{
    const bool next = own_ ? *own_ : inherited();
    if (next != effective_) {
        effective_ = next;
        emit flattenedChanged();
    }
    ProblemReporter* reporter = ownsReporter_ ? ownReporter_.data() : inheritedReporter();
    if (reporter != reporter_) {
        reporter_ = reporter;
        emit problemReporterChanged();
    }
}

void EnvironmentAttached::refreshBelow()
{
    // A window is not part of the item tree, so its own attached object is refreshed separately
    // before its content.
    if (window_) {
        refresh();
        refreshSubtree(window_->contentItem());
    } else {
        refreshSubtree(item_);
    }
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
