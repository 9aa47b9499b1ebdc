/*
 * Pins down the value a start attempt returns: whether it means a running engine, the exact
 * sentence shown for a problem, how two results compare and how a failed comparison prints them.
 * The sentences are compared word for word, so rewording one means changing it here too.
 */
#include "client/supervisor/StartResult.h"
#include "tests/support/ProjectPrinters.h"

#include <gtest/gtest.h>

using namespace pindrel;

TEST(StartResult, ProblemAndRunningForEveryCase)
{
    struct Case {
        StartResult result;
        bool running;
        std::optional<std::string> problem;
    };
    // An empty failure text is still a problem, distinct from std::nullopt, which stands for no
    // problem at all.
    const std::vector<Case> cases = {
        {StartResult::failedToStart("boom"), false, "boom"},
        {StartResult::failedToStart(""), false, ""},
        {StartResult::notBundled("/x/pindreld"), false,
         "The sync engine is not bundled with this build (expected it at /x/pindreld). Start pindreld manually, or "
         "run the app from a built Pindrel.app."},
        {StartResult::alreadyRunning(), true, std::nullopt},
        {StartResult::started(), true, std::nullopt},
        {StartResult::timedOut(), false, "The sync engine was started but did not become ready."},
        {StartResult::managedByLaunchAgent(), false,
         "The sync engine is managed by a login agent and is not answering yet. systemd restarts it within a few "
         "seconds; nothing was started here, because a second engine would take the socket its copy needs."},
    };
    for (const Case& c : cases) {
        // The kind is printed as a number to tell which row failed.
        EXPECT_EQ(c.result.isRunning(), c.running) << int(c.result.kind());
        EXPECT_EQ(c.result.problem(), c.problem) << int(c.result.kind());
    }
}

TEST(StartResult, EqualityComparesCaseAndText)
{
    EXPECT_EQ(StartResult::failedToStart("a"), StartResult::failedToStart("a"));
    EXPECT_NE(StartResult::failedToStart("a"), StartResult::failedToStart("b"));
    // The text is the same, so the kind alone has to make these differ.
    EXPECT_NE(StartResult::failedToStart("a"), StartResult::notBundled("a"));
    EXPECT_NE(StartResult::started(), StartResult::alreadyRunning());
}

// What a failed comparison of outcomes prints: the outcome and its words.
TEST(StartResultPrinter, PrintsTheOutcomeAndItsWords)
{
    // Relies on the printer from ProjectPrinters.h; without one GoogleTest would fall back to
    // dumping the object's bytes. An outcome without text prints empty parentheses.
    EXPECT_EQ(testing::PrintToString(pindrel::StartResult::failedToStart("Job failed.")), "failedToStart(\"Job failed.\")");
    EXPECT_EQ(testing::PrintToString(pindrel::StartResult::timedOut()), "timedOut()");
}
