#pragma once
// What the expression tests share: the engine's evaluate route on the shared recording fake, a clock the
// test steps through the debounce, a wait that turns the event loop until a condition holds, and engine
// replies.

#include "client/core/EngineWorkInFlight.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pindrel::test {

inline const std::string kEvaluate = "POST /v1/expressions/evaluate";

/// The evaluate route on the shared fake engine.
class ExpressionEngine : public RouteEngine {
public:
    /// Every evaluation is answered by `handler`, or with `status` and `body`.
    void answer(Handler handler) { route(kEvaluate, std::move(handler)); }
    void answer(int status, const std::string& body) { route(kEvaluate, status, body); }
    /// How many evaluations were asked for.
    std::size_t asked() const { return static_cast<std::size_t>(count(kEvaluate)); }
    /// The expression the last evaluation asked for.
    std::string lastExpression() const { return lastBody(kEvaluate).value("expression", std::string()); }
};

/// How long the debounce under way has left; none while none waits.
inline std::optional<std::chrono::milliseconds> debounceLeft(const FakeClock& clock)
{
    const auto deadline = clock.nextDeadline();
    if (!deadline)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - clock.now());
}

/// Steps the clock to the end of the debounce under way, which fires.
inline void endDebounce(FakeClock& clock)
{
    if (const auto left = debounceLeft(clock))
        clock.advance(*left);
}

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
