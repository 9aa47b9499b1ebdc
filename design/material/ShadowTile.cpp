#include "design/material/ShadowTile.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pindrel {
namespace {

// One pass of a box blur over an 8-bit alpha image, along rows or columns.
void boxBlur(QImage& img, int radius, bool horizontal)
{
    if (radius < 1)
        return;
    const int w = img.width();
    const int h = img.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    // Raw rows: scanLine() on a non-const image checks for sharing on every call.
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const qsizetype along = horizontal ? 1 : stride;
    const qsizetype across = horizontal ? stride : 1;
    for (int line = 0; line < lines; ++line) {
        uchar* const start = bits + line * across;
        auto pixel = [&](int i) -> uchar& { return start[i * along]; };
        for (int i = 0; i < length; ++i)
            source[static_cast<size_t>(i)] = pixel(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            pixel(i) = static_cast<uchar>((sum + window / 2) / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum += (in < length ? source[static_cast<size_t>(in)] : 0) - (out >= 0 ? source[static_cast<size_t>(out)] : 0);
        }
    }
}

// Along one side of `length` pixels starting at `pad`: the first pixel of the blurred straight middle and how
// many pixels can go. The shape's pixels are alike from one past its corner's end to two before the other
// corner's start (anti-aliasing and the curve's flattening stay inside); the blur then mixes in `3 * box`
// pixels from either side. Two alike pixels are kept.
struct Cut {
    int split = 0;
    int removed = 0;
};

Cut cutAlong(double length, double radius, int pad, int box)
{
    const int first = pad + static_cast<int>(std::ceil(radius)) + 1;
    const int last = pad + static_cast<int>(std::floor(length - radius)) - 2;
    const int alike = last - first + 1 - 6 * box;
    return alike > 2 ? Cut{first + 3 * box, alike - 2} : Cut{};
}

} // namespace

QImage blurredRoundedRect(QSize pixels, QRectF shape, double radius, int box)
{
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 255));
        p.drawRoundedRect(shape, radius, radius);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(mask, box, true);
        boxBlur(mask, box, false);
    }
    return mask;
}

ShadowTile shadowTile(QSizeF shapePixels, double radius, int pad, int box)
{
    const Cut across = cutAlong(shapePixels.width(), radius, pad, box);
    const Cut down = cutAlong(shapePixels.height(), radius, pad, box);
    // Whole pixels come off, so the shape's far edges keep their place within their pixels.
    const QSizeF shape(shapePixels.width() - across.removed, shapePixels.height() - down.removed);
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(shape.width()))) + 2 * pad,
                       std::max(1, static_cast<int>(std::ceil(shape.height()))) + 2 * pad);
    return ShadowTile{blurredRoundedRect(pixels, QRectF(QPointF(pad, pad), shape), radius, box),
                      QPoint(across.split, down.split), QSize(across.removed, down.removed)};
}

QImage stretched(const ShadowTile& tile)
{
    if (tile.stretch == QSize(0, 0))
        return tile.image;
    const QImage& from = tile.image;
    const auto bytes = static_cast<size_t>(from.depth() / 8);
    const int extraX = tile.stretch.width();
    const int extraY = tile.stretch.height();
    QImage out(from.width() + extraX, from.height() + extraY, from.format());
    // Without a cut across, the split is past the last column and the row is copied whole.
    const int splitX = extraX > 0 ? tile.split.x() : from.width();
    const size_t head = static_cast<size_t>(splitX) * bytes;
    const size_t tail = static_cast<size_t>(from.width() - splitX) * bytes - (extraX > 0 ? bytes : 0);
    for (int y = 0; y < out.height(); ++y) {
        const int fromY = extraY == 0 || y <= tile.split.y() ? y : std::max(tile.split.y(), y - extraY);
        const uchar* source = from.constScanLine(fromY);
        uchar* row = out.scanLine(y);
        std::memcpy(row, source, head);
        if (extraX == 0)
            continue;
        const uchar* middle = source + head;
        uchar* at = row + head;
        // A fill of whole pixels, not a copy per pixel.
        if (bytes == 1) {
            std::memset(at, *middle, static_cast<size_t>(extraX + 1));
        } else {
            QRgb pixel;
            std::memcpy(&pixel, middle, sizeof pixel);
            std::fill_n(reinterpret_cast<QRgb*>(at), extraX + 1, pixel);
        }
        std::memcpy(at + static_cast<size_t>(extraX + 1) * bytes, middle + bytes, tail);
    }
    return out;
}

} // namespace pindrel
