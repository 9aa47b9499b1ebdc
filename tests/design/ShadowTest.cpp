// The soft shadow's image: the blurred shape, padded by its spread, in the shadow's colour.
#include "design/material/ShadowTile.h"
#include "design/material/SoftShadow.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pindrel;

namespace {

struct ShadowCase {
    QSizeF size;
    double radius;
    double blur;
    double dpr;
};

class ShadowImage : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowImage, IsTheShapeBlurredEvenlyInEveryDirection)
{
    const ShadowCase c = GetParam();
    const QColor colour(40, 20, 160, 120);
    const QImage image = SoftShadow::shadowImage(c.size, c.radius, c.blur, colour, c.dpr);
    const double scale = c.dpr * (c.blur >= 6 ? 0.5 : 1.0);
    const int pad = static_cast<int>(std::ceil(c.blur * 1.5 * scale)) + 1;
    ASSERT_EQ(image.size(), QSize(qRound(c.size.width() * scale) + 2 * pad, qRound(c.size.height() * scale) + 2 * pad));
    EXPECT_EQ(image.devicePixelRatio(), scale);

    const int w = image.width();
    const int h = image.height();
    // Mirror images across both middles, but for the shape's anti-aliasing (a level or two): a pass that
    // mixed up rows and columns would not be.
    const auto alpha = [&](int x, int y) { return qAlpha(image.pixel(x, y)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_NEAR(alpha(x, y), alpha(w - 1 - x, y), 2) << x << "," << y;
            ASSERT_NEAR(alpha(x, y), alpha(x, h - 1 - y), 2) << x << "," << y;
        }
    // Clear beyond the spread, the full colour in the middle of the shape, and rising in between.
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(image.pixel(w / 2, h / 2), qPremultiply(colour.rgba()));
    // As soft across the top edge as across the left one.
    for (int k = 0; k < 2 * pad; ++k)
        ASSERT_NEAR(alpha(k, h / 2), alpha(w / 2, k), 2) << k;
    for (int x = 1; x <= w / 2; ++x)
        ASSERT_GE(alpha(x, h / 2), alpha(x - 1, h / 2)) << x;
    for (int y = 1; y <= h / 2; ++y)
        ASSERT_GE(alpha(w / 2, y), alpha(w / 2, y - 1)) << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowImage,
                         ::testing::Values(ShadowCase{{120, 40}, 8, 4, 1},     // full resolution
                                           ShadowCase{{400, 60}, 12, 24, 1},   // wide, drawn at half resolution
                                           ShadowCase{{60, 200}, 8, 12, 2},    // tall, on a dense screen
                                           ShadowCase{{160, 160}, 80, 16, 1})); // a circle

// A shadow alike in shape, spread, colour and density to one drawn before is drawn from that one's image; any
// difference draws its own.
TEST(ShadowImages, AnAlikeShadowIsDrawnFromTheSameImage)
{
    const QColor colour(40, 20, 160, 120);
    const qint64 first = SoftShadow::shadowImage({120, 8}, 4, 6, colour, 1).cacheKey();
    EXPECT_EQ(SoftShadow::shadowImage({120, 8}, 4, 6, colour, 1).cacheKey(), first);
    for (const QImage& other : {SoftShadow::shadowImage({121, 8}, 4, 6, colour, 1),
                                SoftShadow::shadowImage({120, 8}, 3, 6, colour, 1),
                                SoftShadow::shadowImage({120, 8}, 4, 7, colour, 1),
                                SoftShadow::shadowImage({120, 8}, 4, 6, QColor(40, 20, 160, 121), 1),
                                SoftShadow::shadowImage({120, 8}, 4, 6, colour, 2)})
        EXPECT_NE(other.cacheKey(), first);
}

// A shape stretched from its shortened copy has the pixels of the shape blurred at its full size.
struct TileCase {
    QSizeF shape;
    double radius;
    int pad;
    int box;
};

class StretchedTile : public ::testing::TestWithParam<TileCase> {};

TEST_P(StretchedTile, HasThePixelsOfTheShapeBlurredWhole)
{
    const TileCase c = GetParam();
    const QSize pixels(static_cast<int>(std::ceil(c.shape.width())) + 2 * c.pad,
                       static_cast<int>(std::ceil(c.shape.height())) + 2 * c.pad);
    const QImage whole = blurredRoundedRect(pixels, QRectF(QPointF(c.pad, c.pad), c.shape), c.radius, c.box);
    const QImage fromTile = stretched(shadowTile(c.shape, c.radius, c.pad, c.box));
    ASSERT_EQ(fromTile.size(), whole.size());
    ASSERT_EQ(fromTile.format(), whole.format());
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            ASSERT_EQ(qAlpha(fromTile.pixel(x, y)), qAlpha(whole.pixel(x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, StretchedTile,
                         ::testing::Values(TileCase{{560, 380}, 6, 12, 3},       // a window's panel at half resolution
                                           TileCase{{333.3, 121.75}, 7.5, 12, 3}, // edges inside their pixels
                                           TileCase{{900, 18}, 4, 6, 2},         // long and thin: cut across only
                                           TileCase{{24, 700}, 12, 6, 2},        // a round-ended bar: cut down only
                                           TileCase{{120, 120}, 60, 12, 3},      // a circle: nothing to cut
                                           TileCase{{400, 300}, 0, 5, 0},        // square corners, no blur
                                           TileCase{{640, 480}, 24, 43, 14}));   // a wide blur on a dense screen

TEST(ShadowTileSize, StaysAtTheCornersAndTheirSpreadHoweverLargeTheShape)
{
    const ShadowTile panel = shadowTile({200, 150}, 6, 12, 3);
    const ShadowTile window = shadowTile({1800, 1200}, 6, 12, 3);
    EXPECT_EQ(window.image.size(), panel.image.size());
    EXPECT_LT(window.image.width(), 100);
    EXPECT_LT(window.image.height(), 100);
}

} // namespace
