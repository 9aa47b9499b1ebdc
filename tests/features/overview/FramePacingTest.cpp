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

TEST(FramePacing, TheIntervalFollowsWhatFramesCost)
{
    const std::chrono::nanoseconds thirtieth = FramePacing::kMinInterval;
    struct Case {
        const char* name;
        std::vector<ms> costs;
        std::chrono::nanoseconds interval;
    };
    const Case cases[] = {
        {"no frame yet", {}, thirtieth},
        {"cheap frames", costs({{10, 1ms}}), thirtieth},
        {"25 ms frames", costs({{10, 25ms}}), 625ms},
        {"10 ms frames", costs({{10, 10ms}}), 250ms},
        {"frames dearer than the longest wait", costs({{10, 80ms}}), 1s},
        {"one outlier among cheap frames", costs({{7, 1ms}, {1, 500ms}}), thirtieth},
        {"two outliers wait a second at most", costs({{6, 1ms}, {2, 500ms}}), 1s},
        {"costs falling again", costs({{10, 25ms}, {8, 1ms}}), thirtieth},
        {"costs rising", costs({{10, 1ms}, {8, 25ms}}), 625ms},
        {"the old costs fall out of the estimate", costs({{30, 80ms}, {8, 10ms}}), 250ms},
    };
    for (const Case& c : cases) {
        SteppedPacing s;
        for (const ms cost : c.costs)
            s.frame(cost);
        EXPECT_EQ(s.pacing.interval(), c.interval) << c.name;
    }
}

TEST(FramePacing, TheNextRequestIsTimedFromTheLast)
{
    SteppedPacing s;
    EXPECT_EQ(s.pacing.delay(), 0ns) << "the first frame is due at once";
    s.frames(8, 25ms);

    // The frame took 40 ms to show, 25 of them CPU: the next is due 625 ms after its request.
    s.pacing.requested();
    s.cpu += 25ms;
    s.wall += 40ms;
    s.pacing.presented();
    EXPECT_EQ(s.pacing.delay(), 585ms);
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
