#include "design/ambient/AmbientPainter.h"
#include "design/ambient/AuroraNode.h"
#include "design/theme/Palette.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

using namespace pindrel;

namespace {

AmbientInputs inputs(Ambience ambience, Appearance appearance)
{
    const Palette p = Palette::resolve(Accent::violet, appearance);
    return {ambience, p.canvas, tint(Accent::violet), ambientStrength(appearance), p.hairline};
}

} // namespace

TEST(AuroraDrift, RepeatsExactlyEveryFortySeconds)
{
    // Around today's distance from the reference date, where a single-precision angle would be useless.
    for (double t : {0.0, 12.5, 851'234'567.25, 851'234'599.0})
        EXPECT_EQ(auroraDrift(t), auroraDrift(t + 40.0)) << t;
    EXPECT_NE(auroraDrift(851'234'567.25), auroraDrift(851'234'577.25));
    const AuroraDrift start = auroraDrift(0);
    EXPECT_FLOAT_EQ(start.dx, 0.0f);
    EXPECT_FLOAT_EQ(start.dy, 0.07f);
    const AuroraDrift quarter = auroraDrift(10);
    EXPECT_FLOAT_EQ(quarter.dx, 0.09f);
    EXPECT_NEAR(quarter.dy, 0.0f, 1e-7);
}

TEST(AuroraMesh, CornersStayAndColoursScaleWithStrength)
{
    const auto points = auroraPoints({0.05f, -0.03f});
    EXPECT_EQ(points[0], QPointF(0, 0));
    EXPECT_EQ(points[2], QPointF(1, 0));
    EXPECT_EQ(points[6], QPointF(0, 1));
    EXPECT_EQ(points[8], QPointF(1, 1));
    EXPECT_NEAR(points[4].x(), 0.55, 1e-6);
    EXPECT_NEAR(points[3].y(), 0.45, 1e-6);
    const QColor t = tint(Accent::violet);
    const auto dark = auroraColors(t, 1.0);
    const auto light = auroraColors(t, 0.35);
    EXPECT_NEAR(dark[6].alphaF(), 0.4, 1e-4);
    EXPECT_NEAR(light[6].alphaF(), 0.14, 1e-4);
    EXPECT_EQ(dark[0].alpha(), 0);
    EXPECT_EQ(dark[2].rgb(), hueRotated(t).rgb());
}

TEST(HueRotation, TurnsATenthAndWrapsAround)
{
    const QColor c = QColor::fromHsvF(0.95f, 0.8f, 0.9f, 0.5f);
    const QColor r = hueRotated(c);
    EXPECT_NEAR(r.hsvHueF(), 0.05, 0.003);
    EXPECT_NEAR(r.hsvSaturationF(), 0.8, 0.003);
    EXPECT_NEAR(r.alphaF(), 0.5, 0.003);
    // A colour that cannot be expressed becomes the rotated system purple.
    EXPECT_EQ(hueRotated(QColor()), hueRotated(QColor(175, 82, 222)));
}

TEST(Blueprint, LinesFromTheCornerIncludingTheFarEdge)
{
    auto verticalXs = [](const QPainterPath& path, double height) {
        QList<double> xs;
        for (int i = 0; i + 1 < path.elementCount(); i += 2)
            if (path.elementAt(i).x == path.elementAt(i + 1).x && path.elementAt(i + 1).y == height)
                xs << path.elementAt(i).x;
        return xs;
    };
    const QPainterPath exact = blueprintPath({56, 30}, 28);
    EXPECT_EQ(verticalXs(exact, 30), QList<double>({0, 28, 56}));
    EXPECT_EQ(exact.elementCount(), 2 * (3 + 2));
    EXPECT_EQ(verticalXs(blueprintPath({55, 30}, 28), 30), QList<double>({0, 28}));
    EXPECT_TRUE(blueprintPath({-1, -1}, 28).isEmpty());
}

TEST(AmbientRender, NoneIsTheCanvasAlone)
{
    const AmbientInputs in = inputs(Ambience::none, Appearance::dark);
    const QImage image = renderAmbient(in, {64, 48}, 1.0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), in.canvas.rgb());
}

TEST(AmbientRender, BloomsAddLightInTheLowerLeftAndLessInLight)
{
    for (Ambience ambience : {Ambience::flare, Ambience::nebula, Ambience::aurora, Ambience::grid}) {
        const AmbientInputs dark = inputs(ambience, Appearance::dark);
        const QImage image = renderAmbient(dark, {400, 300}, 1.0, 1000);
        const QColor corner = image.pixelColor(1, image.height() - 2);
        const QColor far = image.pixelColor(image.width() / 2, 2);
        EXPECT_GT(corner.blue(), dark.canvas.blue() + 40) << rawValue(ambience).toStdString();
        EXPECT_LT(far.blue(), corner.blue());

        const AmbientInputs light = inputs(ambience, Appearance::light);
        const QImage lit = renderAmbient(light, {400, 300}, 1.0, 1000);
        const QColor lightCorner = lit.pixelColor(1, lit.height() - 2);
        // Additive: the light canvas is brightened, never darkened.
        EXPECT_GE(lightCorner.red(), light.canvas.red());
        EXPECT_GE(lightCorner.blue(), light.canvas.blue());
    }
}

TEST(AmbientRender, FlareStrengthInLightIsAThirdOfDark)
{
    AmbientInputs in = inputs(Ambience::flare, Appearance::dark);
    in.canvas = QColor(0, 0, 0);
    const QImage dark = renderAmbient(in, {200, 200}, 1.0, 0);
    in.strength = ambientStrength(Appearance::light);
    const QImage light = renderAmbient(in, {200, 200}, 1.0, 0);
    const QPoint p(40, 160);
    EXPECT_NEAR(light.pixelColor(p).blueF() / dark.pixelColor(p).blueF(), 0.35, 0.03);
}

TEST(AmbientRender, AuroraMovesWithTimeAndRepeats)
{
    const AmbientInputs in = inputs(Ambience::aurora, Appearance::dark);
    const QImage a = renderAmbient(in, {320, 200}, 1.0, 851'234'567.0);
    EXPECT_EQ(a, renderAmbient(in, {320, 200}, 1.0, 851'234'607.0));
    EXPECT_NE(a, renderAmbient(in, {320, 200}, 1.0, 851'234'577.0));
}

// The aurora drawn on the CPU, pinned to the byte: its pixel loop is tuned for the window's first frame on a
// software renderer, and a faster loop must draw the very same picture (the window's quarter-size still frame,
// a light one, and one smaller than a lattice cell).
TEST(AmbientRender, AuroraStillFramesKeepEveryPixel)
{
    struct Case {
        Appearance appearance;
        QSize pixels;
        double dpr;
        double t;
        const char* digest;
    };
    const Case cases[] = {{Appearance::dark, {360, 225}, 0.25, 851'234'567.0, "bd969679900cca28"},
                          {Appearance::light, {275, 180}, 0.5, 0.0, "310dddfebe23a418"},
                          {Appearance::dark, {3, 2}, 1.0, 12.5, "62075217cc5cfc5b"}};
    for (const Case& c : cases) {
        const QImage image = renderAmbient(inputs(Ambience::aurora, c.appearance), c.pixels, c.dpr, c.t);
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_EQ(QCryptographicHash::hash(bits, QCryptographicHash::Sha256).toHex().left(16), c.digest)
            << c.pixels.width() << "x" << c.pixels.height();
    }
}

TEST(AmbientRender, WideLightGradientsShowNoSteps)
{
    // Along the bottom edge the light blooms fall off by a few colour levels over hundreds of pixels; drawn
    // without dither each level is a flat band 30 to 120 pixels wide; dithered, a level rarely holds for
    // more than a dozen pixels.
    constexpr int widest = 24;
    for (Ambience ambience : {Ambience::flare, Ambience::nebula, Ambience::aurora, Ambience::grid}) {
        const AmbientInputs in = inputs(ambience, Appearance::light);
        const QImage image = renderAmbient(in, {1440, 940}, 1.0, 851'234'567.0);
        for (int y : {image.height() - 2, image.height() - 120}) {
            int run = 1;
            int longest = 1;
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 1; x < 700; ++x) {
                run = row[x] == row[x - 1] ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, widest) << rawValue(ambience).toStdString() << " row " << y;
        }
    }
}

TEST(AuroraDrift, OneTickMovesLessThanAVisibleStepAndSecondsMoveMore)
{
    // The timer ticks every 50 ms but the window is redrawn only once the glow has moved visibly.
    for (Appearance appearance : {Appearance::dark, Appearance::light}) {
        const AmbientInputs in = inputs(Ambience::aurora, appearance);
        for (double t : {851'234'560.0, 851'234'570.0, 851'234'585.0}) {
            EXPECT_LT(auroraChange(in, t, t + 0.05), auroraVisibleStep) << t;
            EXPECT_GT(auroraChange(in, t, t + 4.0), auroraVisibleStep) << t;
            EXPECT_EQ(auroraChange(in, t, t + 40.0), 0.0) << t;
        }
    }
}

TEST(AuroraFrames, EachFrameIsPlannedForTheLastMomentBeforeAVisibleChange)
{
    constexpr double step = 0.05;
    for (Appearance appearance : {Appearance::dark, Appearance::light}) {
        const AmbientInputs in = inputs(Ambience::aurora, appearance);
        for (double from : {851'234'560.0, 851'234'571.3, 851'234'586.0, 851'234'597.5}) {
            const double due = nextAuroraFrame(in, from, step, 10.0);
            const double steps = (due - from) / step;
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << from;
            ASSERT_GE(due - from, step - 1e-9) << from;
            ASSERT_LT(due - from, 10.0) << from;
            const AuroraLook start(in, from);
            EXPECT_FALSE(auroraMovedVisibly(start, AuroraLook(in, due))) << from;
            EXPECT_TRUE(auroraMovedVisibly(start, AuroraLook(in, due + step))) << from;
        }
    }
}

TEST(AuroraFrames, ABarelyMovingAuroraIsRedrawnAtTheLongestWait)
{
    AmbientInputs in = inputs(Ambience::aurora, Appearance::dark);
    in.strength = 0.001;
    EXPECT_DOUBLE_EQ(nextAuroraFrame(in, 851'234'560.0, 0.05, 2.0), 851'234'562.0);
    EXPECT_DOUBLE_EQ(nextAuroraFrame(in, 851'234'560.0, 0.05, 0.01), 851'234'560.05);
}

TEST(AuroraFrames, DarkRedrawsFewerFramesThanOneALevel)
{
    // Over one whole drift, dark colours one level apart are rarely far enough apart to see: the aurora
    // needs well under one frame a second, where redrawing at every level took one and a half.
    const AmbientInputs in = inputs(Ambience::aurora, Appearance::dark);
    int frames = 0;
    int levelFrames = 0;
    for (double t = 851'234'560.0; t < 851'234'600.0; ++frames)
        t = nextAuroraFrame(in, t, 0.05, 10.0);
    for (double t = 851'234'560.0, asked = t; t < 851'234'600.0; t += 0.05)
        if (auroraChange(in, asked, t) >= auroraVisibleStep) {
            asked = t;
            ++levelFrames;
        }
    EXPECT_LT(frames, 32);
    EXPECT_GT(levelFrames, 2 * frames);
}

namespace {

// The largest difference, in 8-bit levels of any channel, between the exact glow and the glow the scene graph
// shades: the field at the vertices of cells `cell` points wide, interpolated over each cell's two triangles
// (split from top right to bottom left, as AuroraNode lays them).
double meshError(const AmbientInputs& in, double t, QSizeF size, double cell)
{
    const AuroraField field(in, t);
    const int columns = static_cast<int>(std::ceil(size.width() / cell));
    const int rows = static_cast<int>(std::ceil(size.height() / cell));
    auto vertex = [&](int i, int j) { return field.at(double(i) / columns, double(j) / rows); };
    double worst = 0;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const Glow a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1), d = vertex(i + 1, j + 1);
            constexpr int steps = 8;
            for (int sv = 0; sv <= steps; ++sv)
                for (int su = 0; su <= steps; ++su) {
                    const float u = float(su) / steps, v = float(sv) / steps;
                    // Upper left triangle from a, lower right from d.
                    auto mix = [&](float Glow::*ch) {
                        return u + v <= 1 ? a.*ch + u * (b.*ch - a.*ch) + v * (c.*ch - a.*ch)
                                          : d.*ch + (1 - u) * (c.*ch - d.*ch) + (1 - v) * (b.*ch - d.*ch);
                    };
                    const Glow exact = field.at((i + u) / columns, (j + v) / rows);
                    for (float Glow::*ch : {&Glow::r, &Glow::g, &Glow::b})
                        worst = std::max(worst, std::abs(double(mix(ch) - exact.*ch)) * 255.0);
                }
        }
    return worst;
}

} // namespace

TEST(AuroraMesh, ShadedCellsStayWithinALevelOfTheSmoothGlow)
{
    // The scene graph shades the glow linearly between vertices: the cells must be fine enough that no
    // colour lands a whole level away from the smooth mesh, at any phase, the smallest and a large window.
    const AmbientInputs in = inputs(Ambience::aurora, Appearance::dark);
    for (QSizeF size : {QSizeF(1440, 940), QSizeF(900, 600), QSizeF(2560, 1600)})
        for (double t = 851'234'560.0; t < 851'234'600.0; t += 5)
            EXPECT_LT(meshError(in, t, size, AuroraNode::cellSize), 1.0) << size.width() << " at " << t;
}

namespace {

// The glow of each of a node's vertices, as the scene graph reads them (x, y, then the colour).
std::vector<float> vertexColours(const AuroraNode& node)
{
    const QSGGeometry* geometry = node.geometry();
    const auto* v = static_cast<const float*>(geometry->vertexData());
    std::vector<float> colours;
    for (int i = 0; i < geometry->vertexCount(); ++i)
        colours.insert(colours.end(), v + i * 5 + 2, v + i * 5 + 5);
    return colours;
}

} // namespace

TEST(AuroraMesh, FollowsTheClockInOtherFramesOnlyWhileDriftingAndOnceAStepHasPassed)
{
    const AmbientInputs in = inputs(Ambience::aurora, Appearance::dark);
    const double t = 851'234'560.0;
    auto followed = std::make_shared<std::atomic<double>>(0.0);
    AuroraNode node(followed);
    node.layout(QSizeF(400, 300));
    node.paint(in, t);
    const std::vector<float> drawn = vertexColours(node);

    EXPECT_FALSE(node.follow(t + 5)) << "a still aurora stays where it was drawn";
    node.setFollowsClock(true);
    EXPECT_FALSE(node.follow(t + AuroraNode::minimumStep / 2)) << "no more than 20 changes a second";
    EXPECT_EQ(vertexColours(node), drawn);
    EXPECT_EQ(followed->load(), 0.0) << "the item's own frames are not counted as followed";

    ASSERT_TRUE(node.follow(t + 5));
    EXPECT_EQ(node.painted(), t + 5);
    EXPECT_EQ(followed->load(), t + 5);
    AuroraNode later;
    later.layout(QSizeF(400, 300));
    later.paint(in, t + 5);
    EXPECT_EQ(vertexColours(node), vertexColours(later));
    EXPECT_NE(vertexColours(node), drawn);
}
