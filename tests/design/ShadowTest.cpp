// The soft shadow's image: the blurred shape, padded by its spread, in the shadow's colour.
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

} // namespace
