// The artwork's frame pacing on stepped clocks: the rate its frames' cost and the rest of the process allow.
#include "features/overview/art/FramePacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;
using artwork::FramePacing;
using ms = std::chrono::milliseconds;

struct SteppedPacing {
    std::chrono::nanoseconds cpu{}, wall{};
    /// The rest of the process's share of a core while the artwork waits.
    double busy = 0;
    FramePacing pacing{[this] { return cpu; }, [this] { return wall; }};

    /// One frame that costs `cost` of CPU, then the wait the pacing asks for, the rest of the process
    /// running meanwhile.
    void frame(ms cost)
    {
        pacing.requested();
        cpu += cost;
        pacing.presented();
        const auto wait = pacing.delay();
        wall += wait;
        cpu += std::chrono::round<std::chrono::nanoseconds>(wait * busy);
    }
    void frames(int n, ms cost)
    {
        for (int i = 0; i < n; ++i)
            frame(cost);
    }
    void framesFor(std::chrono::nanoseconds span, ms cost)
    {
        const auto end = wall + span;
        while (wall < end)
            frame(cost);
    }
};

std::vector<ms> costs(std::initializer_list<std::pair<int, ms>> runs)
{
    std::vector<ms> out;
    for (const auto& [n, cost] : runs)
        out.insert(out.end(), static_cast<std::size_t>(n), cost);
    return out;
}

/// What a steady cost allows in an otherwise idle window, in milliseconds: the cost over the whole budget.
double budgeted(double costMs)
{
    return costMs / FramePacing::kBudget;
}

double inMs(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacing, TheIntervalFollowsWhatFramesCost)
{
    const double thirtieth = 1000.0 / 30;
    const double longest = inMs(FramePacing::kMaxInterval);
    const double payable = longest * FramePacing::kBudget; // the dearest frame the longest wait pays for
    std::vector<ms> alternating;
    for (int i = 0; i < 4; ++i)
        alternating.insert(alternating.end(), {1ms, 3ms});
    struct Case {
        const char* name;
        std::vector<ms> costs;
        double intervalMs;
    };
    const Case cases[] = {
        {"no frame yet", {}, thirtieth},
        {"cheap frames", costs({{10, 1ms}}), thirtieth},
        {"3 ms frames", costs({{10, 3ms}}), budgeted(3)},
        {"2 ms frames", costs({{10, 2ms}}), budgeted(2)},
        {"frames dearer than the longest wait", costs({{10, 1000ms}}), longest},
        {"frames of two costs pay for their mean", alternating, budgeted(2)},
        {"one outlier among cheap frames slows them a little", costs({{7, 2ms}, {1, 1000ms}}), budgeted((14 + payable) / 8)},
        {"one outlier, then cheap frames again", costs({{7, 1ms}, {1, 1000ms}, {8, 1ms}}), thirtieth},
        {"costs falling again", costs({{10, 25ms}, {8, 1ms}}), thirtieth},
        {"costs rising", costs({{10, 1ms}, {8, 3ms}}), budgeted(3)},
        {"the old costs fall out of the estimate", costs({{30, 80ms}, {8, 2ms}}), budgeted(2)},
        {"dear frames still move ten times a second", costs({{10, 25ms}}), longest},
    };
    for (const Case& c : cases) {
        SteppedPacing s;
        for (const ms cost : c.costs)
            s.frame(cost);
        EXPECT_NEAR(inMs(s.pacing.interval()), c.intervalMs, 0.001) << c.name;
    }
}

TEST(FramePacing, TheArtworkHasWhatTheRestOfTheWindowLeaves)
{
    const double thirtieth = 1000.0 / 30;
    const double longest = inMs(FramePacing::kMaxInterval);
    struct Case {
        const char* name;
        double busy;
        ms cost;
        double share;
        double intervalMs;
    };
    const Case cases[] = {
        {"an idle window leaves the whole budget", 0, 3ms, FramePacing::kBudget, 3 / FramePacing::kBudget},
        {"a busy window lowers the artwork's rate", 0.015, 2ms, FramePacing::kBudget - 0.015, 2 / (FramePacing::kBudget - 0.015)},
        {"the minimum share holds when the rest alone exceeds the budget", 0.06, 3ms, FramePacing::kMinShare,
         longest},
        {"dear frames in a window near the budget wait the longest", 0.042, 100ms, FramePacing::kMinShare, longest},
        {"cheap frames keep thirty a second beside a busy window", 0.01, 1ms, FramePacing::kBudget - 0.01, thirtieth},
    };
    for (const Case& c : cases) {
        SteppedPacing s;
        s.busy = c.busy;
        s.framesFor(30s, c.cost);
        EXPECT_NEAR(s.pacing.rest(), c.busy, 1e-6) << c.name;
        EXPECT_NEAR(s.pacing.share(), c.share, 1e-6) << c.name;
        EXPECT_NEAR(inMs(s.pacing.interval()), c.intervalMs, 0.01) << c.name;
    }
}

TEST(FramePacing, TheRestIsMeasuredOverTheTrailingSpan)
{
    SteppedPacing s;
    EXPECT_EQ(s.pacing.rest(), 0) << "nothing measured before the first frames";
    s.busy = 0.06;
    s.framesFor(30s, 10ms);
    EXPECT_NEAR(s.pacing.rest(), 0.06, 1e-6);

    // The window goes quiet: a few seconds later the busy part of the span still counts, and once a whole
    // span has passed it no longer does.
    s.busy = 0;
    s.framesFor(4s, 10ms);
    EXPECT_GT(s.pacing.rest(), 0.01);
    EXPECT_LT(s.pacing.rest(), 0.06);
    s.framesFor(FramePacing::kRestSpan + FramePacing::kMaxInterval, 10ms);
    EXPECT_NEAR(s.pacing.rest(), 0, 1e-9);
    EXPECT_NEAR(s.pacing.share(), FramePacing::kBudget, 1e-9);

    // What the process used while the artwork was stopped says nothing of the window with it running.
    s.busy = 0.06;
    s.framesFor(30s, 10ms);
    s.pacing.requested();
    s.pacing.cancel();
    EXPECT_EQ(s.pacing.rest(), 0);
    s.cpu += 10s;
    s.wall += 60s;
    s.busy = 0;
    s.frames(2, 10ms);
    EXPECT_NEAR(s.pacing.rest(), 0, 1e-9);
}

TEST(FramePacing, TheNextRequestIsTimedFromTheLast)
{
    SteppedPacing s;
    EXPECT_EQ(s.pacing.delay(), 0ns) << "the first frame is due at once";
    s.frames(8, 3ms);

    // The frame took 40 ms to show, 3 of them CPU: the next is due what 3 ms pays for after its request.
    s.pacing.requested();
    s.cpu += 3ms;
    s.wall += 40ms;
    s.pacing.presented();
    EXPECT_NEAR(inMs(s.pacing.delay()), budgeted(3) - 40, 0.01);
    s.wall += 700ms;
    EXPECT_EQ(s.pacing.delay(), 0ns) << "overdue is due now, not negative";
}

TEST(FramePacing, OnlyAFrameAskedForIsCounted)
{
    SteppedPacing s;
    s.frames(8, 1ms);

    // A swap nobody asked for (another item's frame) adds nothing.
    s.cpu += 500ms;
    s.pacing.presented();
    EXPECT_EQ(s.pacing.interval(), FramePacing::kMinInterval);

    // A request cancelled (the artwork hidden) is not finished by a later swap.
    s.pacing.requested();
    EXPECT_TRUE(s.pacing.pending());
    s.pacing.cancel();
    s.cpu += 500ms;
    s.pacing.presented();
    EXPECT_FALSE(s.pacing.pending());
    EXPECT_EQ(s.pacing.interval(), FramePacing::kMinInterval);

    // A clock that goes backwards (it should not) costs nothing rather than wrapping.
    s.pacing.requested();
    s.cpu -= 1s;
    s.pacing.presented();
    EXPECT_EQ(s.pacing.interval(), FramePacing::kMinInterval);
}

} // namespace
} // namespace pindrel::test
