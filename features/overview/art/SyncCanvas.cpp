/*
 * Paints the animated picture of two cylinders joined by ribbons and drifting sparks, and paces
 * its own repaints. The frame loop is schedule, the single-shot ticker, requestFrame, update,
 * paint, the window's frameSwapped signal, framePresented, and schedule again; FramePacing
 * measures each round and sets the next wait. Whatever may start or stop motion goes through
 * schedule, which is the one place that arms the ticker. Each paint takes its picture from the
 * clock rather than from the previous frame, so slow or dropped frames make the motion coarser but
 * not slower.
 */
#include "features/overview/art/SyncCanvas.h"

#include "features/overview/art/ArtworkLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pindrel {
namespace {

using artwork::Layout;

// Scales the alpha the colour already has instead of replacing it: a tint of alpha 0.5 at 0.4 ends
// up at 0.2.
QColor at(QColor c, double a)
{
    c.setAlphaF(std::clamp(c.alphaF() * a, 0.0, 1.0));
    return c;
}

const QColor kWhite = Qt::white;
const QColor kBlack = Qt::black;
const QColor kClear = QColor(0, 0, 0, 0);

// A bell-like fade with its stops in proportion to peak: for 0.42 the stop at 0.22 has 0.294 of
// the colour's alpha. It has to end clear, because a gradient continues its last colour past its
// radius.
void falloff(QGradient& g, const QColor& c, double peak)
{
    g.setColorAt(0, at(c, peak));
    g.setColorAt(0.22, at(c, 0.7 * peak));
    g.setColorAt(0.42, at(c, 0.42 * peak));
    g.setColorAt(0.6, at(c, 0.2 * peak));
    g.setColorAt(0.78, at(c, 0.07 * peak));
    g.setColorAt(0.9, at(c, 0.02 * peak));
    g.setColorAt(1, kClear);
}

// Sets the colours at equal distances, three of them at 0, 0.5 and 1. It needs at least two, since
// the position is divided by the count less one.
void spread(QGradient& g, std::initializer_list<QColor> colours)
{
    const auto n = static_cast<double>(colours.size() - 1);
    int i = 0;
    for (const QColor& c : colours)
        g.setColorAt(i++ / n, c);
}

// The box cuts the shape while the radius sets the fade, so a flat box shows a slice through a
// round glow.
void radialEllipse(QPainter& p, QRectF box, QPointF centre, double radius, const QColor& c, double peak)
{
    QRadialGradient g(centre, radius);
    falloff(g, c, peak);
    p.fillPath([&] { QPainterPath e; e.addEllipse(box); return e; }(), g);
}

// Cap, join and miter limit are spelled out because QPen's own defaults are a square cap, a bevel
// join and a limit of 2.
QPen gradientPen(const QGradient& g, double width, Qt::PenCapStyle cap = Qt::FlatCap,
                 Qt::PenJoinStyle join = Qt::MiterJoin)
{
    QPen pen(QBrush(g), width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(10);
    return pen;
}

QPen colourPen(const QColor& c, double width, Qt::PenCapStyle cap = Qt::FlatCap,
               Qt::PenJoinStyle join = Qt::MiterJoin)
{
    QPen pen(c, width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(10);
    return pen;
}

QPainterPath ellipse(QRectF box)
{
    QPainterPath e;
    e.addEllipse(box);
    return e;
}

struct Curve {
    QPointF p0, c, p1;
    QPainterPath path() const
    {
        QPainterPath out(p0);
        out.quadTo(c, p1);
        return out;
    }
    // Takes the curve's parameter, which is not the same as the fraction of length that
    // QPainterPath::pointAtPercent takes.
    QPointF operator()(double t) const { return artwork::bezier(p0, c, p1, t); }
};

// For i from 0 to 8 the lift runs from -0.31 to +0.31 of the height, and i = 4 is a straight line.
// The ends take 0.35 of the lift and the control point all of it, so the bundle is narrow at the
// cylinders and widest midway, at 0.675 of the lift. Lines and sparks both use this curve, which
// keeps the sparks on their lines.
Curve filamentCurve(const Layout& l, int i)
{
    const double lift = 0.62 * l.height * (i / 8.0 - 0.5);
    const QPointF p0(l.source.x() + 0.46 * l.width, l.source.y() + 0.35 * lift);
    const QPointF p1(l.target.x() - 0.46 * l.width, l.source.y() + 0.35 * lift);
    return {p0, QPointF((p0.x() + p1.x()) / 2, l.source.y() + lift), p1};
}

// The head points from `from` to `tip` and straddles the tip: it reaches 0.55 s ahead and 0.35 s
// behind, and is 0.92 s wide.
void arrowHead(QPainter& p, QPointF tip, QPointF from, double s, const QColor& tint)
{
    const QPointF d = tip - from;
    double length = std::hypot(d.x(), d.y());
    // Keeps the division below finite when both points coincide.
    if (length <= 0.0001)
        length = 0.0001;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPointF b = tip - 0.35 * s * u;
    QPainterPath tri(tip + 0.55 * s * u);
    tri.lineTo(b + 0.46 * s * n);
    tri.lineTo(b - 0.46 * s * n);
    tri.closeSubpath();
    // The tinted outline goes first, so the white fill covers its inner half and leaves a glow
    // around the edge.
    p.strokePath(tri, colourPen(at(tint, 0.55), 7, Qt::FlatCap, Qt::RoundJoin));
    p.fillPath(tri, at(kWhite, 0.95));
}

// The upper ribbon runs from source to target and the lower one back, so p1 is the arriving end in
// both. The gradients brighten toward it and the arrow head sits on it.
void ribbon(QPainter& p, const Layout& l, double phase, bool upper, const QColor& c)
{
    const double sx = l.source.x(), tx = l.target.x(), cy = l.source.y(), w = l.width, h = l.height;
    const Curve curve = upper ? Curve{QPointF(sx + 0.42 * w, cy - 0.55 * h), QPointF((sx + tx) / 2, cy - 0.82 * h),
                                      QPointF(tx - 0.42 * w, cy - 0.55 * h)}
                              : Curve{QPointF(tx - 0.42 * w, cy + 0.55 * h), QPointF((sx + tx) / 2, cy + 0.82 * h),
                                      QPointF(sx + 0.42 * w, cy + 0.55 * h)};
    // Three strokes over one path, widest and faintest first, so the narrow white core ends up on
    // top of its own glow.
    const QPainterPath path = curve.path();
    QLinearGradient wide(curve.p0, curve.p1);
    spread(wide, {at(c, 0), at(c, 0.22), at(c, 0.3)});
    p.strokePath(path, gradientPen(wide, 22, Qt::RoundCap));
    QLinearGradient mid(curve.p0, curve.p1);
    spread(mid, {at(c, 0.1), at(c, 0.65), at(c, 0.95)});
    p.strokePath(path, gradientPen(mid, 9, Qt::RoundCap));
    QLinearGradient core(curve.p0, curve.p1);
    core.setColorAt(0, at(kWhite, 0));
    core.setColorAt(0.45, at(kWhite, 0.35));
    core.setColorAt(1, at(kWhite, 0.92));
    p.strokePath(path, gradientPen(core, 3.4, Qt::RoundCap));

    if (const auto span = artwork::pulse(phase, upper)) {
        const auto [q, head] = *span;
        // The part of the path between the fractions q and head of its length.
        QPainterPath part(path.pointAtPercent(q));
        constexpr int kSteps = 12;
        // Twelve chords stand in for the curved stretch. It covers at most 0.16 of the path, so
        // each chord spans under 0.014 of it.
        for (int i = 1; i <= kSteps; ++i)
            part.lineTo(path.pointAtPercent(q + (head - q) * i / kSteps));
        QLinearGradient glow(curve(q), curve(head));
        glow.setColorAt(0, at(c, 0));
        glow.setColorAt(1, at(kWhite, 0.85));
        p.strokePath(part, gradientPen(glow, 5, Qt::RoundCap));
    }
    // The point at 0.94 gives nearly the curve's direction at its end. Drawn last, the head covers
    // the ribbon's round cap.
    arrowHead(p, curve.p1, curve(0.94), 0.34 * w, c);
}

// Draws the front half of a ring around the cylinder. `y` is the height of the ring's centre and
// `lit` the cylinder's energy, which brightens the glow and the highlights.
void seam(QPainter& p, double left, double right, double y, double disc, const QColor& c, double lit)
{
    p.save();
    // Starting the clip at the ring's centre hides its back half. The save and restore around it
    // keep the clip from cutting what is drawn afterwards.
    p.setClipRect(QRectF(left - 2, y, right - left + 4, disc / 2 + 3));
    const QPainterPath e = ellipse(QRectF(left, y - disc / 2, right - left, disc));
    p.strokePath(e, colourPen(at(c, 0.34 * lit), 8));
    QLinearGradient band(QPointF(left, y), QPointF(right, y));
    spread(band, {at(c, 0.7), at(c, 0.98 * lit), at(c, 0.6)});
    p.strokePath(e, gradientPen(band, 2.4, Qt::RoundCap));
    QLinearGradient shine(QPointF(left, y), QPointF(right, y));
    shine.setColorAt(0, at(kWhite, 0.25));
    shine.setColorAt(0.22, at(kWhite, 0.95 * lit));
    shine.setColorAt(0.55, at(kWhite, 0.1));
    shine.setColorAt(0.86, at(kWhite, 0.7 * lit));
    shine.setColorAt(1, at(kWhite, 0.1));
    p.strokePath(e, gradientPen(shine, 1.1, Qt::RoundCap));
    p.restore();
}

// Built from the bottom up: base ellipse, straight body, foot shadow, two seams, then the cap.
// With a width of 88, a height of 92 and the centre at y 88, the cap is 26.4 high, `tc` and `bc`
// (the middles of cap and base) are 55.2 and 120.8, and the seams lie at about 77.1 and 98.9.
void cylinder(QPainter& p, QPointF centre, const Layout& l, const QColor& c, const QColor& sunken, double phase,
              bool lead)
{
    const double e = artwork::energy(phase, lead);
    const double w = l.width, h = l.height, x = centre.x(), y = centre.y();
    const double ch = 0.3 * w, hc = 0.15 * w;
    const double left = x - w / 2, right = left + w, top = y - h / 2;
    const double tc = top + hc, bc = y + h / 2 - hc;

    QLinearGradient body(QPointF(left, y), QPointF(right, y));
    body.setColorAt(0, at(c, 0.62 * e));
    body.setColorAt(0.12, at(c, 0.96 * e));
    body.setColorAt(0.28, at(c, 0.44));
    body.setColorAt(0.46, at(c, 0.16));
    body.setColorAt(0.66, at(c, 0.16));
    body.setColorAt(0.86, at(c, 0.62 * e));
    body.setColorAt(1, at(c, 0.26));
    // The tint is translucent, so the sunken colour and a dark layer go beneath it; with an opaque
    // sunken colour they hide the ribbons and filaments that pass behind.
    auto fillThrice = [&](const QPainterPath& shape) {
        p.fillPath(shape, sunken);
        p.fillPath(shape, at(kBlack, 0.58));
        p.fillPath(shape, body);
    };
    fillThrice(ellipse(QRectF(left, bc - hc, w, ch)));
    // Painted after the base ellipse, so it covers that ellipse's upper half and only the curved
    // lower rim still shows.
    QPainterPath bodyRect;
    bodyRect.addRect(QRectF(left, tc, w, bc - tc));
    fillThrice(bodyRect);

    QLinearGradient foot(QPointF(x, bc - 1.6 * ch), QPointF(x, bc));
    foot.setColorAt(0, kClear);
    foot.setColorAt(1, at(kBlack, 0.55));
    p.fillRect(QRectF(left, bc - 1.6 * ch, w, 1.6 * ch), foot);

    seam(p, left, right, tc + (bc - tc) / 3, ch, c, e);
    seam(p, left, right, tc + 2 * (bc - tc) / 3, ch, c, e);

    // Comes after the body so that the whole ellipse shows, its lower half lying over the body's
    // top.
    const QPainterPath cap = ellipse(QRectF(left, top, w, ch));
    p.fillPath(cap, sunken);
    p.fillPath(cap, at(kBlack, 0.48));
    QLinearGradient capFill(QPointF(left, top), QPointF(right, top + ch));
    capFill.setColorAt(0, at(c, 0.48 * e));
    capFill.setColorAt(0.34, at(c, 0.8 * e));
    capFill.setColorAt(0.68, at(c, 0.42));
    capFill.setColorAt(1, at(c, 0.26));
    p.fillPath(cap, capFill);
    p.strokePath(cap, colourPen(at(c, 0.4 * e), 5));
    QLinearGradient rim(QPointF(left, tc), QPointF(right, tc));
    spread(rim, {at(kWhite, 0.55), at(kWhite, 0.95 * e), at(c, 0.85), at(c, 0.35)});
    p.strokePath(cap, gradientPen(rim, 1.6));
}

/// 1-D blur of the box [-10, length + 10] with the mask's blur, as a fraction of full cover.
double edgeCover(double x, double length)
{
    constexpr double kSigma = 15.0;
    // The normal distribution's cumulative function. The difference of two of them is the blurred
    // box: on a long side the cover at the very edge (x = 0) is about 0.75, and at a corner, where
    // two such factors multiply, about 0.56.
    auto phi = [](double v) { return 0.5 * std::erfc(-v / std::numbers::sqrt2); };
    return phi((x + 10) / kSigma) - phi((x - length - 10) / kSigma);
}

} // namespace

SyncCanvas::SyncCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setOpaquePainting(false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    ticker_.setTimerType(Qt::PreciseTimer);
    // Single shot because the wait is worked out anew for each frame; schedule arms it again once
    // a frame has been shown.
    ticker_.setSingleShot(true);
    connect(&ticker_, &QTimer::timeout, this, &SyncCanvas::requestFrame);
    connect(this, &QQuickItem::visibleChanged, this, &SyncCanvas::schedule);
    connect(this, &QQuickItem::windowChanged, this, &SyncCanvas::watch);
    schedule();
}

void SyncCanvas::setPeriod(double period)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // cycleAt divides by the period.
    if (period_ == period || !(period > 0))
        return;
    period_ = period;
    emit changed();
    update();
}

void SyncCanvas::setReduceMotion(bool reduce)
{
    if (reduceMotion_ == reduce)
        return;
    reduceMotion_ = reduce;
    emit changed();
    // May stop the loop, in which case no further frame is requested from there; the update that
    // follows is what brings the new state to the screen.
    schedule();
    update();
}

void SyncCanvas::setRunning(bool running)
{
    if (running_ == running)
        return;
    running_ = running;
    emit changed();
    schedule();
}

void SyncCanvas::setSourceTint(const QColor& c)
{
    if (sourceTint_ == c)
        return;
    sourceTint_ = c;
    emit changed();
    update();
}

void SyncCanvas::setTargetTint(const QColor& c)
{
    if (targetTint_ == c)
        return;
    targetTint_ = c;
    emit changed();
    update();
}

void SyncCanvas::setSunken(const QColor& c)
{
    if (sunken_ == c)
        return;
    sunken_ = c;
    emit changed();
    update();
}

// Starts, continues or stops the loop according to the current state. It can be called at any time
// and any number of times: a running wait or an outstanding frame is left alone.
void SyncCanvas::schedule()
{
    if (!(running_ && !still() && isVisible())) {
        ticker_.stop();
        // Drops the outstanding request too; otherwise the pending check below would block the
        // next start.
        pacing_.cancel();
        return;
    }
    // One frame at a time: the next is timed once the window has shown the last.
    if (ticker_.isActive() || pacing_.pending())
        return;
    // Rounded up so that the ticker does not fire before the frame is due: a delay of 33.3 ms
    // becomes 34.
    ticker_.start(std::chrono::ceil<std::chrono::milliseconds>(pacing_.delay()));
}

// The paint count is noted before update, which merely asks for a later paint; framePresented
// compares against it to recognise our own frame.
void SyncCanvas::requestFrame()
{
    pacing_.requested();
    framesAtRequest_ = frames_;
    update();
}

void SyncCanvas::framePresented()
{
    // Other items' frames are not ours to count.
    if (!pacing_.pending() || frames_ == framesAtRequest_)
        return;
    // Must come before schedule, which does nothing while a request is pending.
    pacing_.presented();
    schedule();
}

void SyncCanvas::watch(QQuickWindow* window)
{
    // The connections to the previous window go first, so that its swaps are no longer taken for
    // ours.
    disconnect(swapped_);
    disconnect(motionChanged_);
    motion_ = WindowMotion::of(window);
    if (motion_)
        motionChanged_ = connect(motion_, &WindowMotion::movesChanged, this, &SyncCanvas::motionChanged);
    // The swap may come from the render thread: queued here, the cost then also covers the render.
    if (window)
        swapped_ = connect(window, &QQuickWindow::frameSwapped, this, &SyncCanvas::framePresented, Qt::QueuedConnection);
    // A frame asked of the previous window may never be shown. Clearing the wait and the request
    // lets schedule start afresh in the new window.
    ticker_.stop();
    pacing_.cancel();
    schedule();
}

void SyncCanvas::motionChanged()
{
    emit changed();
    schedule();
    update();
}

// The still value is chosen from the same scale as a live one: at 0.18 both ribbons show a pulse.
// A clock set in `now_` takes the place of the system clock.
double SyncCanvas::cycle() const
{
    if (still())
        return artwork::kStillCycle;
    return artwork::cycleAt(now_ ? now_() : std::chrono::system_clock::now(), period_);
}

void SyncCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The whole layout derives from the item's size, so a resize needs a repaint even while the
    // loop is stopped.
    update();
}

// Returns a reference to the cached image, which the next call with another pixel size replaces.
const QImage& SyncCanvas::mask(QSize pixels, qreal ratio)
{
    if (mask_.size() == pixels)
        return mask_;
    // The soft mask: a rounded rectangle grown 10 points past each edge and blurred, so the picture fades
    // toward all four edges. It depends on the size only.
    mask_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    const double W = pixels.width() / ratio, H = pixels.height() / ratio;
    // The blur separates into a horizontal and a vertical factor, so the costly function runs once
    // per column and once per row instead of once per pixel. The half added to each index samples
    // the pixel's middle.
    std::vector<double> across(static_cast<std::size_t>(pixels.width()));
    for (int x = 0; x < pixels.width(); ++x)
        across[static_cast<std::size_t>(x)] = edgeCover((x + 0.5) / ratio, W);
    for (int y = 0; y < pixels.height(); ++y) {
        const double down = edgeCover((y + 0.5) / ratio, H);
        auto* line = reinterpret_cast<QRgb*>(mask_.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int a = static_cast<int>(std::lround(255 * std::clamp(down * across[static_cast<std::size_t>(x)], 0.0, 1.0)));
            // Premultiplied white; the composition in paint reads just the alpha.
            line[x] = qRgba(a, a, a, a);
        }
    }
    mask_.setDevicePixelRatio(ratio);
    return mask_;
}

// Draws into an image of its own, fades that through the mask and then hands it to the painter, so
// the mask works on the finished picture and not on its separate strokes.
void SyncCanvas::paint(QPainter* painter)
{
    // Counted ahead of the size check, so that framePresented also recognises a paint that drew
    // nothing.
    ++frames_;
    const QSizeF size = boundingRect().size();
    if (size.isEmpty())
        return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Sized in device pixels, 600 by 300 for a 400 by 200 item at a ratio of 1.5, while the
    // drawing code goes on using the item's units.
    QImage frame((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels until it is filled.
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        drawFrame(p, cycle());
        // Keeps what is already drawn, multiplied by the alpha of what comes next. It has to
        // follow drawFrame, since the mode applies to all later drawing.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(QPointF(0, 0), mask(frame.size(), ratio));
    }
    painter->drawImage(QPointF(0, 0), frame);
}

// Paints from back to front, so the order of the blocks decides what covers what: glows, filaments
// and ribbons lie behind the cylinders and the sparks pass in front of them.
void SyncCanvas::drawFrame(QPainter& p, double cyc)
{
    const QSizeF size = boundingRect().size();
    const double W = size.width();
    const Layout l = artwork::layoutFor(size);
    const double phase = artwork::phaseOf(cyc);
    const double cy = l.source.y(), w = l.width, h = l.height;
    const QColor& src = sourceTint_;
    const QColor& tgt = targetTint_;

    // Centre glow.
    const double R = 0.34 * W, mx = W / 2;
    radialEllipse(p, QRectF(mx - 1.35 * R, cy - 1.05 * h, 2.7 * R, 2.1 * h), QPointF(mx, cy), 1.25 * R, kWhite, 0.11);
    for (const auto& [dx, tint] : {std::pair{-0.34, src}, std::pair{0.34, tgt}}) {
        const QPointF c(mx + dx * R, cy);
        radialEllipse(p, QRectF(c.x() - R, cy - 0.95 * h, 2 * R, 1.9 * h), c, R, tint, 0.42);
    }
    // Halos.
    for (const auto& [x, tint] : {std::pair{l.source.x(), src}, std::pair{l.target.x(), tgt}})
        radialEllipse(p, QRectF(x - 0.86 * w, cy - 0.85 * h, 1.72 * w, 1.9 * h), QPointF(x, cy), 0.86 * w, tint, 0.22);
    // Filaments.
    for (int i = 0; i <= 8; ++i) {
        // Fades the bundle outward: 0.34 for the middle filament, 0.16 for the outermost two.
        const double a = 0.34 - 0.36 * std::abs(i / 8.0 - 0.5);
        QLinearGradient g(l.source, l.target);
        spread(g, {at(src, a), at(tgt, a)});
        p.strokePath(filamentCurve(l, i).path(), gradientPen(g, 1, Qt::RoundCap));
    }
    // Each ribbon takes the tint of the cylinder it leaves.
    ribbon(p, l, phase, true, src);
    ribbon(p, l, phase, false, tgt);
    // Floors: reflection, then floor glow.
    for (const auto& [x, tint] : {std::pair{l.source.x(), src}, std::pair{l.target.x(), tgt}}) {
        // The floor line lies slightly below the cylinders' bases. Both patches start a little
        // above it and are painted before the cylinders, which then cover their upper edges.
        const double f = l.floor;
        QLinearGradient reflection(QPointF(x, f), QPointF(x, f + 0.45 * h));
        spread(reflection, {at(tint, 0.18), at(tint, 0.04), kClear});
        p.fillPath(ellipse(QRectF(x - 0.44 * w, f - 0.04 * w, 0.88 * w, 0.3 * h)), reflection);
        QRadialGradient glow(QPointF(x, f), 0.62 * w);
        spread(glow, {at(tint, 0.26), kClear});
        p.fillPath(ellipse(QRectF(x - 0.6 * w, f - 0.08 * w, 1.2 * w, 0.24 * w)), glow);
    }
    cylinder(p, l.source, l, src, sunken_, phase, true);
    cylinder(p, l.target, l, tgt, sunken_, phase, false);
    // Sparks.
    p.setPen(Qt::NoPen);
    for (int i = 0; i <= 8; ++i) {
        const Curve curve = filamentCurve(l, i);
        for (int j = 0; j <= 3; ++j) {
            // Four sparks per filament, a quarter cycle apart, with 0.13 added per filament so
            // that neighbours do not move in step. At cycle 0.18, i = 2 and j = 1 give t = 0.69,
            // hence s of about 0.83, a radius of 2.3 and the target's tint.
            const double t = artwork::phaseOf(cyc + j / 4.0 + 0.13 * i);
            // Zero at both ends of the curve, so a spark is invisible at the moment t wraps from 1
            // to 0 and it jumps back to the start.
            const double s = std::sin(std::numbers::pi * t);
            const QPointF centre = curve(t);
            const double r = 1.4 + 1.1 * s;
            p.setBrush(at(t < 0.5 ? src : tgt, 0.9 * s));
            p.drawEllipse(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
        }
    }
}

} // namespace pindrel
