#include "design/ambient/ColourDifference.h"

#include <gtest/gtest.h>

using namespace pindrel;

TEST(ColourDifference, MatchesPublishedCiede2000Pairs)
{
    // Reference pairs that exercise the hue wrap, the blue rotation term and achromatic colours.
    struct Pair {
        Lab x, y;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(colourDifference(p.x, p.y), p.expected, 1e-4) << p.x.L << " " << p.x.a << " " << p.x.b;
        EXPECT_NEAR(colourDifference(p.y, p.x), p.expected, 1e-4);
    }
    EXPECT_EQ(colourDifference({20, 5, -9}, {20, 5, -9}), 0.0);
}

TEST(ColourDifference, ScreenColoursAsSeenUnderReflectedLight)
{
    EXPECT_NEAR(labFromSrgb(1, 1, 1).L, 100.0, 1e-3);
    EXPECT_NEAR(labFromSrgb(1, 1, 1).a, 0.0, 1e-2);
    EXPECT_NEAR(labFromSrgb(1, 1, 1).b, 0.0, 1e-2);
    // Black is lifted by the light the screen reflects, and past the ends a channel is clamped.
    EXPECT_NEAR(labFromSrgb(0, 0, 0).L, 8.9, 0.05);
    EXPECT_EQ(colourDifference(labFromSrgb(1.3, 1, -0.2), labFromSrgb(1, 1, 0)), 0.0);
    // So one level between two dark colours shows less than one between two light ones.
    const double dark = colourDifference(labFromSrgb(12 / 255.0, 13 / 255.0, 25 / 255.0),
                                         labFromSrgb(12 / 255.0, 13 / 255.0, 26 / 255.0));
    const double light = colourDifference(labFromSrgb(237 / 255.0, 238 / 255.0, 250 / 255.0),
                                          labFromSrgb(237 / 255.0, 238 / 255.0, 251 / 255.0));
    EXPECT_LT(dark, light);
}
