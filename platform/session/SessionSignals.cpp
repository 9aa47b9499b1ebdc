/*
 * Keeps subscriptions in a locked, shared state and runs handlers through their contexts' event
 * loops. deliver collects the matching tokens under the lock and queues one call for each; that
 * call looks its token up again before it runs the handler.
 */
#include "platform/session/SessionSignals.h"

#include <QMetaObject>

#include <vector>

namespace pindrel::platform {

SessionSignals::Token SessionSignals::subscribe(Event event, QObject* context, std::function<void()> handler)
{
    bool first = false;
    Token token = 0;
    {
        std::lock_guard lock(state_->mutex);
        token = state_->next++;
        state_->subscriptions.emplace(token, Subscription{event, QPointer<QObject>(context), std::move(handler)});
        first = !state_->started;
        state_->started = true;
    }
    // Called outside the lock, because a source may deliver at once and deliver takes the same
    // mutex. `started` is never reset, so later subscriptions do not start the source again.
    if (first)
        firstSubscribed();
    return token;
}

void SessionSignals::unsubscribe(Token token)
{
    std::lock_guard lock(state_->mutex);
    state_->subscriptions.erase(token);
}

std::size_t SessionSignals::subscriptionCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->subscriptions.size();
}

void SessionSignals::deliver(Event event)
{
    std::vector<std::pair<Token, QPointer<QObject>>> targets;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& [token, subscription] : state_->subscriptions)
            if (subscription.event == event && subscription.context)
                targets.emplace_back(token, subscription.context);
    }
    for (const auto& [token, context] : targets) {
        if (!context)
            continue;
        // Looked up again on the subscriber's thread: an unsubscribe in between wins.
        QMetaObject::invokeMethod(
            context.data(),
            [weak = std::weak_ptr<State>(state_), token] {
                const auto state = weak.lock();
                if (!state)
                    return;
                std::function<void()> handler;
                {
                    std::lock_guard lock(state->mutex);
                    const auto found = state->subscriptions.find(token);
                    if (found == state->subscriptions.end())
                        return;
                    // Copied so that the handler runs without the lock: it may unsubscribe itself
                    // without deadlock and without destroying the function being run.
                    handler = found->second.handler;
                }
                handler();
            },
            Qt::QueuedConnection);
    }
}

} // namespace pindrel::platform
