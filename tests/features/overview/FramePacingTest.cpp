// The artwork's frame pacing on stepped clocks: the rate its frames' cost allows.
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
    FramePacing pacing{[this] { return cpu; }, [this] { return wall; }};

    /// One frame that costs `cost` of CPU, then the wait the pacing asks for.
    void frame(ms cost)
    {
        pacing.requested();
        cpu += cost;
        wall += cost;
        pacing.presented();
        wall += pacing.delay();
    }
    void frames(int n, ms cost)
    {
        for (int i = 0; i < n; ++i)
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

/// What a steady cost allows, in milliseconds: the cost over the artwork's share of a core.
double budgeted(double costMs)
{
    return costMs / FramePacing::kShare;
}

double inMs(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacing, TheIntervalFollowsWhatFramesCost)
{
    const double thirtieth = 1000.0 / 30;
    const double longest = inMs(FramePacing::kMaxInterval);
    const double payable = longest * FramePacing::kShare; // the dearest frame the longest wait pays for
    std::vector<ms> alternating;
    for (int i = 0; i < 4; ++i)
        alternating.insert(alternating.end(), {1ms, 31ms});
    struct Case {
        const char* name;
        std::vector<ms> costs;
        double intervalMs;
    };
    const Case cases[] = {
        {"no frame yet", {}, thirtieth},
        {"cheap frames", costs({{10, 1ms}}), thirtieth},
        {"25 ms frames", costs({{10, 25ms}}), budgeted(25)},
        {"10 ms frames", costs({{10, 10ms}}), budgeted(10)},
        {"frames dearer than the longest wait", costs({{10, 100ms}}), longest},
        {"frames of two costs pay for their mean", alternating, budgeted(16)},
        {"one outlier among cheap frames slows them a little", costs({{7, 1ms}, {1, 500ms}}), budgeted((7 + payable) / 8)},
        {"one outlier, then cheap frames again", costs({{7, 1ms}, {1, 500ms}, {8, 1ms}}), thirtieth},
        {"costs falling again", costs({{10, 25ms}, {8, 1ms}}), thirtieth},
        {"costs rising", costs({{10, 1ms}, {8, 25ms}}), budgeted(25)},
        {"the old costs fall out of the estimate", costs({{30, 80ms}, {8, 10ms}}), budgeted(10)},
    };
    for (const Case& c : cases) {
        SteppedPacing s;
        for (const ms cost : c.costs)
            s.frame(cost);
        EXPECT_NEAR(inMs(s.pacing.interval()), c.intervalMs, 0.001) << c.name;
    }
}

TEST(FramePacing, TheNextRequestIsTimedFromTheLast)
{
    SteppedPacing s;
    EXPECT_EQ(s.pacing.delay(), 0ns) << "the first frame is due at once";
    s.frames(8, 25ms);

    // The frame took 40 ms to show, 25 of them CPU: the next is due what 25 ms pays for after its request.
    s.pacing.requested();
    s.cpu += 25ms;
    s.wall += 40ms;
    s.pacing.presented();
    EXPECT_NEAR(inMs(s.pacing.delay()), budgeted(25) - 40, 0.001);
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
