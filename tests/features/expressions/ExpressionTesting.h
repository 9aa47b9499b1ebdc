#pragma once
// What the expression tests share: a debounce timer the test fires by hand, a wait that turns the event
// loop until a condition holds, and engine replies.

#include "client/core/EngineWorkInFlight.h"
#include "features/expressions/evaluator/DelayTimer.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace pindrel::test {

/// Never fires by itself: `fire()` ends the wait.
class ManualDelayTimer : public DelayTimer {
public:
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        delay_ = delay;
        fire_ = std::move(fire);
    }
    void stop() override { fire_ = nullptr; }

    bool waiting() const { return static_cast<bool>(fire_); }
    std::chrono::milliseconds delay() const { return delay_; }
    void fire()
    {
        auto fire = std::move(fire_);
        fire_ = nullptr;
        if (fire)
            fire();
    }

private:
    std::chrono::milliseconds delay_{0};
    std::function<void()> fire_;
};

/// Turns the event loop until every piece of engine work started so far has ended and handed back its
/// result, so that anything late has landed; whether it did.
inline bool engineWorkDone()
{
    return waitUntil([] { return enginework::jobsInFlight() == 0; });
}

/// Turns the event loop for `ms`: for drawings only (a spinner fading in), never for a verdict.
inline void settleFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// An engine record as JSON: `result` absent for SQL NULL.
inline std::string record(bool ok, std::optional<std::string> result, std::optional<std::string> error = {},
                          bool rowFound = true, const std::string& sample = "")
{
    std::string body = std::string("{\"ok\":") + (ok ? "true" : "false");
    if (result)
        body += ",\"result\":\"" + *result + "\"";
    if (error)
        body += ",\"error\":\"" + *error + "\"";
    if (!sample.empty())
        body += ",\"sample\":" + sample;
    body += std::string(",\"row_found\":") + (rowFound ? "true" : "false") + "}";
    return body;
}

inline ScriptedReply okReply(const std::string& body, std::chrono::milliseconds delay = {})
{
    return ScriptedReply{FakeEngine::reply(200, body), AfterReply::Close, true, delay};
}

/// Whether a request's JSON body holds this expression exactly (for the plain texts the tests use).
inline bool asks(const ReceivedRequest& request, const std::string& expression)
{
    return request.body.find("\"expression\":\"" + expression + "\"") != std::string::npos;
}

} // namespace pindrel::test
