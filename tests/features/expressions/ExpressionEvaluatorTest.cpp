// The evaluator against a scripted engine: the debounce, immediate requests, cancellation that never
// shows as an error nor lets an older answer replace a newer one, and the failures of the call.
#include "ExpressionTesting.h"

#include "features/expressions/evaluator/ExpressionEvaluator.h"
#include "tests/support/HeldReply.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

// Fixes everything but the expression, and leaves the filter empty. Two requests with the same
// expression therefore compare equal, which the checks of answered() rely on.
ExpressionRequest ask(std::string expression)
{
    return {"c-src", "sales", "customers", std::move(expression), ""};
}

// The evaluator is built from the engine and the clock, so it must stay declared after them; it is
// then also destroyed before them.
struct Evaluator : ::testing::Test {
    ExpressionEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ExpressionEvaluator evaluator{engine.client(), clock};

    // Pending covers a debounce that still waits as well as a call on its way. After evaluate()
    // with a wait, end the debounce first, or this runs until waitUntil() gives up.
    bool idle()
    {
        return waitUntil([&] { return !evaluator.pending(); });
    }
};

} // namespace

TEST_F(Evaluator, ABurstOfDebouncedRequestsSendsOneForTheLastAfterTheWait)
{
    engine.answer(200, record(true, "ADA"));
    QSignalSpy results(&evaluator, &ExpressionEvaluator::resultChanged);
    QSignalSpy running(&evaluator, &ExpressionEvaluator::runningChanged);

    evaluator.evaluate(ask("UPPER(name"), 400ms);
    evaluator.evaluate(ask("UPPER(name)"), 400ms);
    // Lets any call that was wrongly sent early finish first, so that the zero below is not just a
    // matter of looking too soon.
    ASSERT_TRUE(engineWorkDone());
    EXPECT_EQ(engine.asked(), 0u);
    // The test has not moved the clock, so the whole wait of the second request is left: 400 ms.
    EXPECT_EQ(debounceLeft(*clock), 400ms);
    EXPECT_TRUE(evaluator.pending());
    EXPECT_EQ(results.count(), 0);
    // A request that only waits is pending but not running, so no spinner would start during the
    // debounce.
    EXPECT_EQ(running.count(), 0);

    endDebounce(*clock);
    ASSERT_TRUE(idle());
    ASSERT_EQ(engine.asked(), 1u);
    EXPECT_EQ(engine.lastExpression(), "UPPER(name)");
    ASSERT_TRUE(evaluator.result());
    EXPECT_EQ(evaluator.result()->result, "ADA");
    EXPECT_EQ(evaluator.answered(), ask("UPPER(name)"));
}

TEST_F(Evaluator, SendsTheFiveTextsUnchanged)
{
    engine.answer(200, record(true, "x"));
    evaluator.evaluateNow({"c-src", "sales", "order items", "  TRIM(note)\n", "id > 5"});
    ASSERT_TRUE(idle());
    const ReceivedRequest sent = engine.engine.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/expressions/evaluate");
    // The body is compared as text, so the order of the keys counts too. Inside the raw literal,
    // \n is a backslash and an n: the JSON escape for the line break that the expression ends
    // with.
    EXPECT_EQ(sent.body, R"({"connection_id":"c-src","database":"sales","table":"order items",)"
                         R"("expression":"  TRIM(note)\n","filter":"id > 5"})");
}

TEST_F(Evaluator, AnImmediateRequestEndsTheWaitOfADebouncedOne)
{
    engine.answer(200, record(true, "1"));
    evaluator.evaluate(ask("a"), 400ms);
    evaluator.evaluateNow(ask("b"));
    // The clock holds no deadline any more, so "a" cannot fire later; the count of one below
    // confirms that it was not sent.
    EXPECT_FALSE(debounceLeft(*clock));
    ASSERT_TRUE(idle());
    ASSERT_EQ(engine.asked(), 1u);
    EXPECT_EQ(engine.lastExpression(), "b");
}

TEST_F(Evaluator, ACancelledEvaluationStoresNothingAndIsNeverAnError)
{
    // The first answer is held; a newer request breaks it off.
    HeldReply slow(okReply(record(true, "old")));
    // Only the expression "slow" is held back until release(); anything else is answered at once
    // with "new".
    engine.answer([held = slow.handler()](const ReceivedRequest& r) {
        return asks(r, "slow") ? held(r) : okReply(record(true, "new"));
    });
    QSignalSpy errors(&evaluator, &ExpressionEvaluator::transportErrorChanged);
    evaluator.evaluateNow(ask("slow"));
    // Makes sure the first request has reached the engine. Otherwise the next one might cancel a
    // call that was never sent, and no old answer would exist to be dropped.
    ASSERT_TRUE(waitUntil([&] { return slow.arrived() == 1; }));
    EXPECT_TRUE(evaluator.running());

    evaluator.evaluate(ask("fast"), 400ms);
    EXPECT_FALSE(evaluator.running()) << "nothing is on its way that will be stored";
    EXPECT_TRUE(evaluator.pending());
    // The old answer is let go while the new request still waits in its debounce. Once the engine
    // work is done, an empty result shows that the answer was dropped, not merely overwritten by
    // "new".
    slow.release();
    ASSERT_TRUE(engineWorkDone());
    EXPECT_FALSE(evaluator.result());
    EXPECT_TRUE(evaluator.transportError().isEmpty());

    endDebounce(*clock);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(evaluator.result());
    EXPECT_EQ(evaluator.result()->result, "new");
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(Evaluator, AnOlderAnswerArrivingLateNeverReplacesANewerOne)
{
    engine.answer([](const ReceivedRequest& r) {
        // The first answer takes 300 ms and the second none, so they come back in the reverse
        // order of asking.
        return asks(r, "first") ? okReply(record(true, "first"), 300ms) : okReply(record(true, "second"));
    });
    evaluator.evaluateNow(ask("first"));
    ASSERT_TRUE(waitUntil([&] { return engine.asked() == 1; }));
    evaluator.evaluateNow(ask("second"));
    ASSERT_TRUE(idle());
    // The evaluator can be idle while the abandoned first call is still on its way. Without this
    // wait the checks could pass before the late answer had its chance to do harm.
    ASSERT_TRUE(engineWorkDone());
    ASSERT_TRUE(evaluator.result());
    EXPECT_EQ(evaluator.result()->result, "second");
    EXPECT_EQ(evaluator.answered(), ask("second"));
}

TEST_F(Evaluator, KeepsThePreviousRecordWhileTheNextRuns)
{
    engine.answer([](const ReceivedRequest& r) {
        // The delay of the second answer leaves time to look at the evaluator while that call is
        // still running.
        return asks(r, "next") ? okReply(record(true, "2"), 300ms) : okReply(record(true, "1"));
    });
    evaluator.evaluateNow(ask("first"));
    ASSERT_TRUE(idle());
    evaluator.evaluateNow(ask("next"));
    EXPECT_TRUE(evaluator.running());
    ASSERT_TRUE(evaluator.result());
    EXPECT_EQ(evaluator.result()->result, "1");
    ASSERT_TRUE(idle());
    EXPECT_EQ(evaluator.result()->result, "2");
    EXPECT_FALSE(evaluator.running());
}

TEST_F(Evaluator, ARefusedExpressionIsARecordNotAFailure)
{
    // record() pastes its texts into the JSON without escaping them, so the quotes must arrive
    // already escaped: the literal yields \"nme\", which parses back to "nme" in quotes.
    engine.answer(200, record(false, std::nullopt, "column \\\"nme\\\" does not exist"));
    evaluator.evaluateNow(ask("nme"));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(evaluator.result());
    EXPECT_FALSE(evaluator.result()->ok);
    EXPECT_EQ(evaluator.result()->error, "column \"nme\" does not exist");
    EXPECT_TRUE(evaluator.transportError().isEmpty());
}

TEST(EvaluatorFailures, AFailedCallShowsItsTextAndClearsAnEarlierRecord)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        // Null where the wording is not fixed; the text must then merely not be empty.
        const char* expected;
    };
    const Case cases[] = {
        {"rejection with the engine's words", 404,
         R"({"code":"database_not_found","message":"The server has no database sales.","recoverable":false})",
         "The server has no database sales."},
        {"rejection without a body", 500, "", nullptr},
        {"unreadable reply", 200, R"({"ok":true})", "The sync engine sent unexpected data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionEngine engine;
        // "a" succeeds and gives the evaluator a record to lose; "b" and "c" get the reply of the
        // case. asks() includes the closing quote in its match, so "a" does not match longer
        // expressions.
        engine.answer([&](const ReceivedRequest& r) {
            return asks(r, "a") ? okReply(record(true, "ok")) : ScriptedReply{FakeEngine::reply(c.status, c.body)};
        });
        ExpressionEvaluator evaluator(engine.client(), std::make_shared<FakeClock>());
        evaluator.evaluateNow(ask("a"));
        ASSERT_TRUE(waitUntil([&] { return !evaluator.pending(); }));
        // Without a record here, the empty result after "b" would prove nothing about clearing.
        ASSERT_TRUE(evaluator.result()) << evaluator.transportError().toStdString();

        evaluator.evaluateNow(ask("b"));
        ASSERT_TRUE(waitUntil([&] { return !evaluator.pending(); }));
        EXPECT_FALSE(evaluator.result());
        EXPECT_FALSE(evaluator.running());
        EXPECT_FALSE(evaluator.transportError().isEmpty());
        if (c.expected) {
            // Compared by its start, because the text for an unreadable reply goes on after the
            // colon.
            EXPECT_TRUE(evaluator.transportError().startsWith(QString::fromUtf8(c.expected)))
                << evaluator.transportError().toStdString();
        }
        // A failed call counts as the answer to its request too, so the failure can be matched to
        // the draft that caused it.
        EXPECT_EQ(evaluator.answered(), ask("b"));

        // The next evaluation clears the failure as it starts.
        evaluator.evaluateNow(ask("c"));
        EXPECT_TRUE(evaluator.transportError().isEmpty());
        // Lets the last call end before the evaluator and the engine go out of scope; its outcome
        // does not matter.
        waitUntil([&] { return !evaluator.pending(); });
    }
}

TEST(EvaluatorFailures, AnEngineThatIsNotRunning)
{
    // Takes a client of its own instead of a fake engine, as the socket path must lead to nothing.
    ExpressionEvaluator evaluator(DaemonClient(std::string("/nonexistent/pindreld.sock")),
                                  std::make_shared<FakeClock>());
    evaluator.evaluateNow(ask("a"));
    ASSERT_TRUE(waitUntil([&] { return !evaluator.pending(); }));
    EXPECT_EQ(evaluator.transportError(), "Pindrel's sync engine is not running.");
    EXPECT_FALSE(evaluator.result());
}
