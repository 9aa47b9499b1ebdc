/*
 * Turns AmbientInputs into a finished background image and measures how far the aurora's colours
 * move between two moments. renderAmbient takes one of two routes: a plain canvas or an aurora is
 * written straight into 8-bit pixels, while flare, nebula and grid are painted with QPainter at 16
 * bits a channel and then reduced by dithered. The aurora's chain runs from auroraDrift through
 * auroraPoints and auroraColors to AuroraField, a mesh that can be read at any position.
 * AuroraLook samples that field over the canvas, and nextAuroraFrame compares such samples to plan
 * redraws.
 */
#include "design/ambient/AmbientPainter.h"

#include "design/theme/Palette.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pindrel {
namespace {

QColor at(const QColor& c, double opacity) { return withOpacity(c, opacity); }

// Cubic Hermite weights over three nodes at 0, 0.5 and 1 (Catmull-Rom tangents, one-sided at the ends).
std::array<double, 3> smoothWeights(double s)
{
    // Clamping matters because AuroraField::at can step outside 0 to 1 while it searches.
    s = std::clamp(s, 0.0, 1.0);
    const bool first = s < 0.5;
    const double u = first ? s * 2.0 : s * 2.0 - 1.0;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1;
    const double h10 = u3 - 2 * u2 + u;
    const double h01 = -2 * u3 + 3 * u2;
    const double h11 = u3 - u2;
    // The weights sum to 1, but the far node's can be negative: s = 0.25 gives u = 0.5 and the
    // weights 0.4375, 0.625 and -0.0625.
    if (first)
        return {h00 - h10 - h11 / 2, h01 + h10, h11 / 2};
    return {-h10 / 2, h00 - h11, h01 + h10 / 2 + h11};
}

// Fills the whole area with a gradient whose colours are spread evenly from centre to radius. It
// needs at least two colours, since n divides the stop positions: three colours land at 0, 0.5 and
// 1. The last colour carries on beyond the radius, so callers end with a transparent one.
void radial(QPainter& p, QSizeF size, QPointF unitCentre, double radius, std::initializer_list<QColor> colors)
{
    // An empty area has a longer side of 0 and so a radius of 0; there is nothing to draw then.
    if (radius <= 0)
        return;
    QRadialGradient g(QPointF(unitCentre.x() * size.width(), unitCentre.y() * size.height()), radius);
    const auto n = static_cast<double>(colors.size() - 1);
    int i = 0;
    for (const QColor& c : colors)
        g.setColorAt(i++ / n, c);
    p.fillRect(QRectF(QPointF(0, 0), size), g);
}

// One glow of the tint, centred just below the bottom left corner. The radius follows the longer
// side: an area of 1600 by 1000 points has its centre at (80, 1020) and a radius of 992. The
// painter is left in Plus mode.
void paintFlare(QPainter& p, QSizeF size, const AmbientInputs& in)
{
    const double d = std::max(size.width(), size.height());
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    radial(p, size, {0.05, 1.02}, 0.62 * d,
           {at(in.tint, 0.4 * in.strength), at(in.tint, 0.12 * in.strength), QColor(0, 0, 0, 0)});
}

// Two glows in opposite corners: the tint at the bottom left and its turned hue at the top right.
// Both centres lie slightly outside the area vertically, and where the glows overlap their light
// adds up.
void paintNebula(QPainter& p, QSizeF size, const AmbientInputs& in)
{
    const double d = std::max(size.width(), size.height());
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    radial(p, size, {0.02, 1.05}, 0.55 * d, {at(in.tint, 0.38 * in.strength), QColor(0, 0, 0, 0)});
    radial(p, size, {1.0, -0.08}, 0.6 * d, {at(hueRotated(in.tint), 0.26 * in.strength), QColor(0, 0, 0, 0)});
}

// Builds the grid in a transparent image of its own, because the fade must scale the alpha of the
// lines alone; applied to the target it would fade the canvas too.
void paintBlueprint(QImage& target, QSizeF size, const AmbientInputs& in)
{
    QImage grid(target.size(), QImage::Format_RGBA64_Premultiplied);
    grid.setDevicePixelRatio(target.devicePixelRatio());
    grid.fill(Qt::transparent);
    {
        // The lines are laid down opaque, as thin rectangles (far cheaper than stroking one long path),
        // and take their opacity from the fade below, so crossings are not drawn twice.
        QPainter p(&grid);
        p.setRenderHint(QPainter::Antialiasing);
        QColor solid = in.line;
        solid.setAlphaF(1.0f);
        // Half a line's thickness in points, so a line is 0.5 points wide, which is one device
        // pixel at a ratio of 2.
        constexpr double half = 0.25;
        const QPainterPath lines = blueprintPath(size, blueprintSpacing);
        // Relies on blueprintPath storing each line as one moveTo followed by one lineTo, so
        // elements pair up as start and end. Equal x values mark a vertical line.
        for (int e = 0; e + 1 < lines.elementCount(); e += 2) {
            const QPointF a = lines.elementAt(e);
            const QPointF b = lines.elementAt(e + 1);
            const QRectF r = a.x() == b.x() ? QRectF(a.x() - half, a.y(), 2 * half, b.y() - a.y())
                                            : QRectF(a.x(), a.y() - half, b.x() - a.x(), 2 * half);
            p.fillRect(r, solid);
        }
        const double opacity = at(in.line, 0.5 * in.strength).alphaF();
        QLinearGradient fade(0, 0, 0, size.height());
        fade.setColorAt(0, QColor(0, 0, 0, 0));
        fade.setColorAt(0.5, at(QColor(0, 0, 0), 0.35 * opacity));
        fade.setColorAt(1, at(QColor(0, 0, 0), opacity));
        // DestinationIn multiplies what is already in the image by the fade's alpha: gaps stay
        // transparent, and lines go from invisible at the top through 35% of their opacity at
        // mid-height to all of it at the bottom.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    // The painter on the grid has ended with its block, so the image is complete. Both images
    // share one size and device pixel ratio, which makes the copy pixel for pixel.
    QPainter p(&target);
    p.drawImage(QPointF(0, 0), grid);
}

// Wide, faint gradients are painted with 16 bits a channel and brought to 8 bits here, each pixel rounded
// by its own dither threshold.
QImage dithered(const QImage& wide)
{
    QImage out(wide.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(wide.devicePixelRatio());
    constexpr float scale = 1.0f / 65535.0f;
    for (int y = 0; y < wide.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < wide.width(); ++x) {
            // One threshold serves all four channels of a pixel. A level of 10.3 becomes 11 where
            // the grain is 0.7 or more and 10 elsewhere, so the average over an area stays near
            // 10.3.
            const float grain = ditherGrain(x, y);
            const QRgba64 c = in[x];
            const int a = ditheredLevel(float(c.alpha()) * scale, grain);
            // A premultiplied colour may not exceed its alpha, so each channel is capped at the
            // alpha as rounded.
            row[x] = qRgba(std::min(a, ditheredLevel(float(c.red()) * scale, grain)),
                           std::min(a, ditheredLevel(float(c.green()) * scale, grain)),
                           std::min(a, ditheredLevel(float(c.blue()) * scale, grain)), a);
        }
    }
    return out;
}

// The mesh is solved exactly on a lattice this many pixels apart and interpolated in between: it is far
// smoother than the lattice, and solving it at every pixel would cost most of a frame.
constexpr int kLattice = 4;

// Adds the glow at time t to the pixels already in the target, which must be filled with the
// canvas and hold 32-bit QRgb pixels. It works in device pixels throughout.
void paintAurora(QImage& target, const AmbientInputs& in, double t)
{
    const AuroraField mesh(in, t);
    const int w = target.width();
    const int h = target.height();
    // Rounds up so that the last node falls on the last pixel: a width of 10 gives 4 columns, at
    // 0, 4, 8 and, clamped, 9. A width of 1 gives a single column.
    const int cols = (w - 1 + kLattice - 1) / kLattice + 1;
    const int rows = (h - 1 + kLattice - 1) / kLattice + 1;
    auto nodeX = [&](int i) { return std::min(i * kLattice, w - 1); };
    auto nodeY = [&](int j) { return std::min(j * kLattice, h - 1); };
    std::vector<Glow> nodes(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            nodes[static_cast<std::size_t>(j * cols + i)] = mesh.at((nodeX(i) + 0.5) / w, (nodeY(j) + 0.5) / h);

    // The interpolating weights can dip below zero, so a negative glow is cut to 0 rather than
    // darkening the canvas. Sums above 1 end at 255 in ditheredLevel.
    auto add = [](int base, float extra, float grain) {
        return ditheredLevel(float(base) / 255.0f + std::max(extra, 0.0f), grain);
    };
    // What depends on the column alone is worked out once for the whole picture, not once a pixel.
    std::vector<int> left(static_cast<std::size_t>(w));
    std::vector<int> right(static_cast<std::size_t>(w));
    std::vector<float> across(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        // The last pixel belongs to the cell on its left: at a width of 9 the nodes are 0, 4 and
        // 8, and x = 8 takes cell 1 with a fraction of 1. With a single column both neighbours are
        // node 0 and the fraction stays 0, which avoids a division by zero.
        const int i = std::min(x / kLattice, cols - 2 < 0 ? 0 : cols - 2);
        const int x0 = nodeX(i);
        const int i1 = std::min(i + 1, cols - 1);
        const int x1 = nodeX(i1);
        left[static_cast<std::size_t>(x)] = i;
        right[static_cast<std::size_t>(x)] = i1;
        across[static_cast<std::size_t>(x)] = x1 > x0 ? static_cast<float>(x - x0) / static_cast<float>(x1 - x0) : 0.0f;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int j = std::min(y / kLattice, rows - 2 < 0 ? 0 : rows - 2);
        const int y0 = nodeY(j);
        const int y1 = nodeY(std::min(j + 1, rows - 1));
        const float fy = y1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0) : 0.0f;
        const Glow* top = &nodes[static_cast<std::size_t>(j * cols)];
        const Glow* bottom = &nodes[static_cast<std::size_t>(std::min(j + 1, rows - 1) * cols)];
        for (int x = 0; x < w; ++x) {
            const auto column = static_cast<std::size_t>(x);
            const int i = left[column];
            const int i1 = right[column];
            const float fx = across[column];
            auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
            const float r = lerp(lerp(top[i].r, top[i1].r, fx), lerp(bottom[i].r, bottom[i1].r, fx), fy);
            const float g = lerp(lerp(top[i].g, top[i1].g, fx), lerp(bottom[i].g, bottom[i1].g, fx), fy);
            const float b = lerp(lerp(top[i].b, top[i1].b, fx), lerp(bottom[i].b, bottom[i1].b, fx), fy);
            const float grain = ditherGrain(x, y);
            const QRgb below = row[x];
            row[x] = qRgba(add(qRed(below), r, grain), add(qGreen(below), g, grain), add(qBlue(below), b, grain),
                           qAlpha(below));
        }
    }
}

} // namespace

// Stores each node's offset from the regular grid and its colour multiplied by alpha.
// Premultiplying lets the colours be blended by plain weighted sums, with clear nodes contributing
// nothing.
AuroraField::AuroraField(const AmbientInputs& in, double t)
{
    const auto points = auroraPoints(auroraDrift(t));
    const auto colors = auroraColors(in.tint, in.strength);
    for (int i = 0; i < 9; ++i) {
        shift_[i] = points[i] - QPointF((i % 3) * 0.5, (i / 3) * 0.5);
        const float a = colors[i].alphaF();
        premul_[i] = {colors[i].redF() * a, colors[i].greenF() * a, colors[i].blueF() * a};
    }
}

Glow AuroraField::at(double px, double py) const
{
    // Find the mesh parameters that land on this point: the mesh only nudges the regular grid.
    double s = px;
    double v = py;
    std::array<double, 3> ws{}, wv{};
    // A fixed-point search: each round reads the offset at the current guess and subtracts it from
    // the original point, so errors do not pile up. At t = 10 the centre node sits at (0.59, 0.5);
    // starting from there, the first round already brings s to about 0.505, near the node's own
    // 0.5.
    for (int k = 0; k < 3; ++k) {
        ws = smoothWeights(s);
        wv = smoothWeights(v);
        double ox = 0, oy = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const double wgt = ws[i] * wv[j];
                ox += wgt * shift_[j * 3 + i].x();
                oy += wgt * shift_[j * 3 + i].y();
            }
        s = px - ox;
        v = py - oy;
    }
    ws = smoothWeights(s);
    wv = smoothWeights(v);
    Glow c;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const auto wgt = static_cast<float>(ws[i] * wv[j]);
            c.r += wgt * premul_[j * 3 + i].r;
            c.g += wgt * premul_[j * 3 + i].g;
            c.b += wgt * premul_[j * 3 + i].b;
        }
    return c;
}

// Samples 25 by 17 points including the edges. The glow is kept apart from the resulting colour
// because levels compares the first and difference the second.
AuroraLook::AuroraLook(const AmbientInputs& in, double t)
{
    const AuroraField field(in, t);
    const double r = in.canvas.redF();
    const double g = in.canvas.greenF();
    const double b = in.canvas.blueF();
    for (int j = 0; j <= down; ++j)
        for (int i = 0; i <= across; ++i) {
            const auto k = std::size_t(j * (across + 1) + i);
            glow_[k] = field.at(double(i) / across, double(j) / down);
            seen_[k] = labFromSrgb(r + glow_[k].r, g + glow_[k].g, b + glow_[k].b);
        }
}

double AuroraLook::levels(const AuroraLook& other) const
{
    double largest = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Glow& p = glow_[k];
        const Glow& q = other.glow_[k];
        largest = std::max({largest, double(std::abs(p.r - q.r)), double(std::abs(p.g - q.g)), double(std::abs(p.b - q.b))});
    }
    return largest * 255.0;
}

double AuroraLook::difference(const AuroraLook& other) const
{
    double largest = 0;
    for (std::size_t k = 0; k < count; ++k)
        largest = std::max(largest, colourDifference(seen_[k], other.seen_[k]));
    return largest;
}

double auroraChange(const AmbientInputs& in, double from, double to)
{
    return AuroraLook(in, from).levels(AuroraLook(in, to));
}

bool auroraMovedVisibly(const AuroraLook& from, const AuroraLook& to)
{
    // The cheap test on levels comes first, so the colour difference is worked out only when that
    // one passes.
    return from.levels(to) >= auroraVisibleStep && from.difference(to) >= auroraSeenStep;
}

// Searches in whole steps with from as the fixed point of comparison. The step must be above zero,
// as it divides longest.
double nextAuroraFrame(const AmbientInputs& in, double from, double step, double longest)
{
    const AuroraLook start(in, from);
    const int most = std::max(1, static_cast<int>(longest / step));
    auto visible = [&](int steps) { return auroraMovedVisibly(start, AuroraLook(in, from + steps * step)); };
    // Doubling finds a span that holds the moment the change becomes visible; halving narrows it to one
    // step. Over a few seconds the glow drifts one way, so the change only grows.
    int below = 0;
    // From here on, below is a step count not yet visible (or 0) and above is the one under test.
    // If step 6 is the first visible one, 1, 2 and 4 fail and 8 passes; halving then tries 6 and
    // 5, and the result is 5 steps.
    int above = 1;
    while (!visible(above)) {
        below = above;
        // Even the longest span shows no visible change, so the frame is put off by that whole
        // span.
        if (above == most)
            return from + most * step;
        above = std::min(above * 2, most);
    }
    while (above - below > 1) {
        const int middle = (below + above) / 2;
        (visible(middle) ? above : below) = middle;
    }
    // A change visible after a single step leaves below at 0; the result must still lie after
    // from.
    return from + std::max(below, 1) * step;
}

double ambientStrength(Appearance appearance) { return appearance == Appearance::dark ? 1.0 : 0.35; }

QColor hueRotated(const QColor& color)
{
    if (!color.isValid())
        return hueRotated(QColor(175, 82, 222)); // the system purple
    const QColor hsv = color.toHsv();
    // Greys have no hue and report -1, which becomes 0; their saturation of 0 keeps them grey. The
    // fmod below wraps the turn, so 0.95 becomes 0.05.
    const double hue = std::max(0.0, static_cast<double>(hsv.hsvHueF()));
    const double turned = std::fmod(hue + 0.1, 1.0);
    return QColor::fromHsvF(static_cast<float>(turned), hsv.hsvSaturationF(), hsv.valueF(), hsv.alphaF()).toRgb();
}

AuroraDrift auroraDrift(double t)
{
    // The phase first, so that the angle stays exact however far the clock is from the reference date.
    const double angle = 2.0 * std::numbers::pi * (std::fmod(t, 40.0) / 40.0);
    // The drift runs round an ellipse: t = 0 gives (0, 0.07) and t = 10 gives (0.09, 0), up to
    // rounding.
    return {static_cast<float>(std::sin(angle)) * 0.09f, static_cast<float>(std::cos(angle)) * 0.07f};
}

// The corners stay put and the edge midpoints slide only along their own edges, so the mesh still
// covers the unit square exactly. The centre alone moves both ways.
std::array<QPointF, 9> auroraPoints(AuroraDrift d)
{
    const double dx = d.dx;
    const double dy = d.dy;
    return {QPointF(0, 0),        QPointF(0.5 + dy, 0),        QPointF(1, 0),
            QPointF(0, 0.5 - dx), QPointF(0.5 + dx, 0.5 + dy), QPointF(1, 0.5 + dx),
            QPointF(0, 1),        QPointF(0.5 - dy, 1),        QPointF(1, 1)};
}

std::array<QColor, 9> auroraColors(const QColor& tint, double strength)
{
    const QColor clear(0, 0, 0, 0);
    // The light gathers at the bottom left and fades towards clear nodes, with the turned hue at
    // the top right only.
    return {clear, clear, at(hueRotated(tint), 0.16 * strength),
            clear, at(tint, 0.14 * strength), clear,
            at(tint, 0.4 * strength), at(tint, 0.18 * strength), clear};
}

QPainterPath blueprintPath(QSizeF size, double spacing)
{
    QPainterPath path;
    // A spacing of 0 or less would keep the loops below from ending.
    if (spacing <= 0)
        return path;
    // The far edge is included: a width of 56 at a spacing of 28 gives lines at 0, 28 and 56.
    for (double x = 0; size.width() >= 0 && x <= size.width(); x += spacing) {
        path.moveTo(x, 0);
        path.lineTo(x, size.height());
    }
    for (double y = 0; size.height() >= 0 && y <= size.height(); y += spacing) {
        path.moveTo(0, y);
        path.lineTo(size.width(), y);
    }
    return path;
}

QImage renderAmbient(const AmbientInputs& in, QSize pixelSize, double dpr, double t)
{
    // An empty QImage cannot be painted on, so the result is at least one pixel each way.
    const QSize imageSize(std::max(1, pixelSize.width()), std::max(1, pixelSize.height()));
    if (in.ambience == Ambience::none || in.ambience == Ambience::aurora) {
        QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(in.canvas);
        if (in.ambience == Ambience::aurora)
            paintAurora(image, in, t);
        image.setDevicePixelRatio(dpr);
        return image;
    }
    QImage wide(imageSize, QImage::Format_RGBA64_Premultiplied);
    wide.fill(in.canvas);
    wide.setDevicePixelRatio(dpr);
    // The painters work in points because the image carries the device pixel ratio: 2800 by 1800
    // pixels at a ratio of 2 are 1400 by 900 points.
    const QSizeF size(pixelSize.width() / dpr, pixelSize.height() / dpr);
    switch (in.ambience) {
    case Ambience::none:
    case Ambience::aurora: break;
    case Ambience::flare: {
        QPainter p(&wide);
        paintFlare(p, size, in);
        break;
    }
    case Ambience::nebula: {
        QPainter p(&wide);
        paintNebula(p, size, in);
        break;
    }
    case Ambience::grid: {
        // Must finish before the painter below is opened, since it paints on the same image and a
        // QImage takes one active painter at a time.
        paintBlueprint(wide, size, in);
        QPainter p(&wide);
        paintFlare(p, size, in);
        break;
    }
    }
    return dithered(wide);
}

// Reads the wall clock in milliseconds, so the value can jump, even backwards, when the system
// time is set. The reference date is worked out once.
double referenceSeconds()
{
    static const qint64 reference = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch() - reference) / 1000.0;
}

} // namespace pindrel
