#pragma once
// A reply the fake engine holds until the test lets it go. A request stays in flight for exactly as long as
// the test needs: a set delay ends on the clock, and on a busy machine it may end while the test still
// looks at what the request in flight should show.

#include "tests/support/FakeEngine.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace pindrel::test {

class HeldReply {
public:
    explicit HeldReply(ScriptedReply reply) : state_(std::make_shared<State>()) { state_->reply = std::move(reply); }
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;
    // Never leaves the fake's worker waiting for a test that has ended.
    ~HeldReply() { release(); }

    /// The route's handler: answers once released.
    std::function<ScriptedReply(const ReceivedRequest&)> handler() const
    {
        return [state = state_](const ReceivedRequest& request) {
            // The fake asks once before reading a request; only a request read is held.
            if (request.method.empty())
                return state->reply;
            std::unique_lock lock(state->mutex);
            ++state->arrived;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            return state->reply;
        };
    }
    /// How many requests reached the reply (the fake records a request only once it is answered).
    int arrived() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->arrived;
    }
    /// Lets every held request, and every later one, have the reply.
    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        ScriptedReply reply;
        int arrived = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace pindrel::test
