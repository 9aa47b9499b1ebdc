// The sync artwork's geometry and timing rules.
#include "features/overview/art/ArtworkLayout.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace artwork;

TEST(ArtworkLayout, TheHeroFrameAndLargerOnes)
{
    // The sizes are shares of the frame: 22% of 420 is 92.4 wide, 46% of 260 is 119.6 high, and
    // the centres sit at 17.5% and 82.5% across, 73.5 and 346.5.
    const Layout l = layoutFor(QSizeF(420, 260));
    EXPECT_NEAR(l.width, 92.4, 1e-9);
    EXPECT_NEAR(l.height, 119.6, 1e-9);
    EXPECT_NEAR(l.source.y(), 114.4, 1e-9);
    EXPECT_NEAR(l.source.x(), 73.5, 1e-9);
    EXPECT_NEAR(l.target.x(), 346.5, 1e-9);
    EXPECT_NEAR(l.floor, 177.896, 1e-9);

    // The cylinders stop growing; the positions keep scaling.
    const Layout big = layoutFor(QSizeF(1000, 400));
    // The same shares would give 220 by 184, so the caps of 124 and 132 apply, while 82.5% of 1000
    // still puts the target at 825.
    EXPECT_EQ(big.width, 124);
    EXPECT_EQ(big.height, 132);
    EXPECT_NEAR(big.target.x(), 825, 1e-9);

    // A degenerate frame draws without dividing by zero.
    const Layout none = layoutFor(QSizeF(0, 0));
    EXPECT_EQ(none.width, 0);
}

TEST(ArtworkLayout, TheStillFrameAndThePulses)
{
    EXPECT_NEAR(energy(kStillCycle, true), 0.990, 0.001);
    EXPECT_NEAR(energy(kStillCycle, false), 0.790, 0.001);
    // The lower pulse runs half a cycle behind the upper: 0.02 and 0.18 become 0.52 and 0.68.
    const auto upper = pulse(kStillCycle, true);
    ASSERT_TRUE(upper);
    EXPECT_NEAR(upper->first, 0.02, 1e-9);
    EXPECT_NEAR(upper->second, 0.18, 1e-9);
    const auto lower = pulse(kStillCycle, false);
    ASSERT_TRUE(lower);
    EXPECT_NEAR(lower->first, 0.52, 1e-9);
    EXPECT_NEAR(lower->second, 0.68, 1e-9);

    // The start is exclusive: no pulse at exactly 0.02, one at 0.021.
    EXPECT_FALSE(pulse(0.02, true));
    EXPECT_TRUE(pulse(0.021, true));
    EXPECT_FALSE(pulse(0.5, false));
    EXPECT_FALSE(pulse(0.515, false));
    EXPECT_TRUE(pulse(0.53, false));
}

TEST(ArtworkLayout, TheCycleCountsFromTheStartOf2001)
{
    const auto reference = std::chrono::system_clock::time_point(std::chrono::seconds(978307200));
    EXPECT_DOUBLE_EQ(cycleAt(reference, 5), 0);
    // 12 seconds over a 5 second cycle is 2.4 cycles, and the phase keeps the fraction, 0.4.
    EXPECT_DOUBLE_EQ(cycleAt(reference + std::chrono::seconds(12), 5), 2.4);
    EXPECT_NEAR(phaseOf(2.4), 0.4, 1e-12);
}

} // namespace
} // namespace pindrel::test
