#pragma once
// For a model whose properties are worked out from state that changes in one step (a record the engine
// sent, a reply, a choice): after each step the model asks `notify`, which sends the notify signal of
// each group whose properties now read differently, once, and no other. A property worked out from two
// groups' state has a signal of its own and so notifies whenever it reads differently.

#include <QMetaMethod>
#include <QObject>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

namespace pindrel {

class GroupNotifier {
public:
    /// Watches the properties of `owner` notified by one of `groups`; no property is read yet.
    template <class Owner>
    GroupNotifier(Owner* owner, std::initializer_list<void (Owner::*)()> groups) : owner_(owner)
    {
        for (auto group : groups)
            groups_.push_back(QMetaMethod::fromSignal(group).methodIndex());
    }

    /// Sends, once each, the groups whose properties read differently from the last call; the first call
    /// sends every group.
    void notify();

private:
    QObject* owner_;
    std::vector<int> groups_;
    /// The watched properties' values at the last call, by property.
    std::optional<std::vector<QVariant>> shown_;
};

} // namespace pindrel
