#pragma once
// The session's wake and login events: the machine woke from sleep, or this user's session became the
// active one again. Subscribers are called on their context's thread.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace pindrel::platform {

class SessionSignals {
public:
    enum class Event { woke, sessionActivated };
    using Token = std::uint64_t;

    virtual ~SessionSignals() = default;
    /// Calls `handler` on `context`'s thread at every `event` until unsubscribed; never after `context`
    /// is destroyed.
    Token subscribe(Event event, QObject* context, std::function<void()> handler);
    void unsubscribe(Token token);
    std::size_t subscriptionCount() const;

protected:
    /// Called by the source, from any thread.
    void deliver(Event event);
    /// The first subscription: a source that listens lazily starts here.
    virtual void firstSubscribed() {}

private:
    struct Subscription {
        Event event;
        QPointer<QObject> context;
        std::function<void()> handler;
    };
    // Shared with the calls queued to subscribers, so that a source destroyed meanwhile is no hazard.
    struct State {
        std::mutex mutex;
        Token next = 1;
        bool started = false;
        std::map<Token, Subscription> subscriptions;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The test double: the test posts the events.
class SessionSignalsDouble : public SessionSignals {
public:
    void post(Event event) { deliver(event); }
};

} // namespace pindrel::platform
