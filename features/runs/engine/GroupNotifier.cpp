/*
 * Reads the owner's watched properties through Qt's meta-object, compares them with the values
 * kept from the last call, and emits the notify signal of each group that differs.
 */
#include "features/runs/engine/GroupNotifier.h"

#include <QMetaProperty>

#include <algorithm>

namespace pindrel {

void GroupNotifier::notify()
{
    const QMetaObject* meta = owner_->metaObject();
    std::vector<QVariant> now(static_cast<std::size_t>(meta->propertyCount()));
    std::vector<int> changed;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const int group = property.notifySignalIndex();
        if (std::find(groups_.begin(), groups_.end(), group) == groups_.end())
            continue;
        const auto at = static_cast<std::size_t>(i);
        now[at] = property.read(owner_);
        // Without kept values every watched property counts as changed. The second search keeps a
        // group with several changed properties from being sent twice.
        if ((!shown_ || (*shown_)[at] != now[at]) && std::find(changed.begin(), changed.end(), group) == changed.end())
            changed.push_back(group);
    }
    // Kept before any signal goes out: a binding that writes back into the model notifies against it.
    shown_ = std::move(now);
    for (const int group : changed)
        meta->method(group).invoke(owner_, Qt::DirectConnection);
}

} // namespace pindrel
