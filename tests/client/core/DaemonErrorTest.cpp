/*
 * Fixes how engine failures are turned into values and then into text, without a connection.
 * APIError::from reads a refused reply, DaemonError holds that or another kind of failure along
 * with its description, reason and predicates, and errorMessage picks the text for a caught
 * exception. The strings are compared exactly, so a change of wording has to be made here too.
 */
#include "client/core/DaemonError.h"
#include "client/core/RawResponse.h"

#include <gtest/gtest.h>

using namespace pindrel;

TEST(APIError, FromReply)
{
    struct Case {
        std::int64_t status;
        std::string body;
        APIError expected;
    };
    // The engine's error is taken as a whole or not at all: if recoverable is missing or is 1
    // instead of a Boolean, the code and message are dropped too and the status supplies all three
    // values. In that fallback 500 and 503 are recoverable, while 409 and 499 are not.
    const Case cases[] = {
        {409, R"({"code":"busy","message":"A run is in progress.","recoverable":true})",
         {"busy", "A run is in progress.", true}},
        {409, R"({"code":"busy","message":"","recoverable":true})",
         {"http_409", "The sync engine refused the request (HTTP 409).", false}},
        {409, R"({"code":"busy","message":"No."})", {"http_409", "The sync engine refused the request (HTTP 409).", false}},
        {409, R"({"code":"busy","message":"No.","recoverable":1})",
         {"http_409", "The sync engine refused the request (HTTP 409).", false}},
        {503, "", {"http_503", "The sync engine refused the request (HTTP 503).", true}},
        {500, "<html>oops</html>", {"http_500", "The sync engine refused the request (HTTP 500).", true}},
        {499, "", {"http_499", "The sync engine refused the request (HTTP 499).", false}},
        {400, R"({"code":"bad","message":"Bad.","recoverable":false,"extra":1})", {"bad", "Bad.", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(APIError::from(RawResponse{c.status, c.body}), c.expected) << c.status << " " << c.body;
}

TEST(DaemonError, DescriptionsAndPredicates)
{
    // The description stays general; the socket path and the cause appear only in the failure
    // reason.
    const auto unreachable = DaemonError::unreachable("/home/u/pindreld.sock", "the control socket does not exist");
    EXPECT_EQ(unreachable.errorDescription(), "Pindrel's sync engine is not running.");
    EXPECT_EQ(unreachable.failureReason(),
              "Could not connect to /home/u/pindreld.sock: the control socket does not exist");
    EXPECT_TRUE(unreachable.isEngineDown());
    EXPECT_TRUE(unreachable.isRecoverable());

    const auto timedOut = DaemonError::timedOut(180);
    EXPECT_EQ(timedOut.errorDescription(), "The sync engine did not respond within 180 seconds.");
    EXPECT_FALSE(timedOut.failureReason());
    // A timeout counts as the engine being down, just like a failed connection, although it gives
    // no failure reason.
    EXPECT_TRUE(timedOut.isEngineDown());
    EXPECT_TRUE(timedOut.isRecoverable());

    const auto rejected = DaemonError::rejected({"busy", "Busy now.", true});
    EXPECT_EQ(rejected.errorDescription(), "Busy now.");
    EXPECT_FALSE(rejected.isEngineDown());
    EXPECT_TRUE(rejected.isRecoverable());
    // For a rejection, recoverability is the flag the engine sent, not something derived from the
    // kind of error.
    EXPECT_FALSE(DaemonError::rejected({"x", "y", false}).isRecoverable());

    for (const auto& e : {DaemonError::malformedResponse("m"), DaemonError::decoding("d")}) {
        EXPECT_FALSE(e.isEngineDown());
        EXPECT_FALSE(e.isRecoverable());
        EXPECT_FALSE(e.failureReason());
    }
    EXPECT_EQ(DaemonError::malformedResponse("bad").errorDescription(),
              "The sync engine sent a response Pindrel could not read: bad");
    EXPECT_EQ(DaemonError::decoding("bad").errorDescription(), "The sync engine sent unexpected data: bad");
}

TEST(DaemonError, PlainTextForm)
{
    // Seconds are shown with a decimal here, 30 as 30.0, whereas the description above writes
    // plain 180.
    EXPECT_EQ(DaemonError::timedOut(30).plainText(), "timedOut(seconds: 30.0)");
    EXPECT_EQ(DaemonError::timedOut(2).plainText(), "timedOut(seconds: 2.0)");
    EXPECT_EQ(DaemonError::decoding("the response had no \"projects\" field").plainText(),
              R"(decoding("the response had no \"projects\" field"))");
    // The input holds one backslash and a real line break; the output doubles the backslash and
    // writes the break as a backslash and an n.
    EXPECT_EQ(DaemonError::unreachable("/s", "a\\b\nc").plainText(),
              R"(unreachable(path: "/s", underlying: "a\\b\nc"))");
    EXPECT_EQ(DaemonError::malformedResponse("x").plainText(), R"(malformedResponse("x"))");
}

TEST(DaemonError, ScreenMessageRule)
{
    // errorMessage and errorDescription take an exception_ptr, so the error is wrapped as if it
    // had been thrown and caught.
    const auto wrap = [](DaemonError e) { return std::make_exception_ptr(DaemonException(std::move(e))); };
    EXPECT_EQ(errorMessage(wrap(DaemonError::rejected({"c", "The plan is gone.", false}))), "The plan is gone.");
    EXPECT_EQ(errorMessage(wrap(DaemonError::timedOut(30))), "timedOut(seconds: 30.0)");
    EXPECT_EQ(errorMessage(std::make_exception_ptr(std::runtime_error("boom"))), "boom");

    // The second text is only a prefix; the number of seconds and the word "seconds." are
    // appended, as the 30-second case below shows.
    const EngineDownWording preferences{"The engine is not answering. It may still be starting.",
                                        "The engine did not answer within "};
    EXPECT_EQ(errorMessage(wrap(DaemonError::unreachable("/s", "x")), preferences),
              "The engine is not answering. It may still be starting.");
    EXPECT_EQ(errorMessage(wrap(DaemonError::timedOut(30)), preferences), "The engine did not answer within 30 seconds.");
    // errorDescription gives the error's own sentence without needing a wording.
    EXPECT_EQ(errorDescription(wrap(DaemonError::unreachable("/s", "x"))), "Pindrel's sync engine is not running.");
}
