/*
 * Turns font symbols into drawable images and centres them by what is visible. fontSymbols()
 * returns a lookup whose result carries a size and a drawing function. inkOffset() draws such an
 * image into a bitmap to find its visible part, and place() shifts a rectangle by that offset. The
 * measuring is needed because the size comes from the font's advance and line height, which can
 * leave uneven space around the ink.
 */
#include "menubar/icon/SymbolImage.h"

#include "design/icons/Symbols.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>
#include <memory>

namespace pindrel::menubar {
namespace {

constexpr int kInkScale = 16;
constexpr double kInkStep = 1.0 / kInkScale;
// Pixels less than about half opaque do not count, so soft edges do not widen the measured box.
constexpr int kInkThreshold = 128;

} // namespace

SymbolSource fontSymbols()
{
    return [](const QString& name, double pointSize) -> std::optional<SymbolImage> {
        const auto codePoint = symbolCodePoint(name);
        if (!codePoint)
            return std::nullopt;
        const double pixelSize = Symbols().pixelSize(pointSize);
        auto font = std::make_shared<QRawFont>(symbolFontFile(), pixelSize);
        if (!font->isValid() || !font->supportsCharacter(*codePoint))
            return std::nullopt;
        const QList<quint32> glyphs = font->glyphIndexesForString(QString::fromUcs4(&*codePoint, 1));
        if (glyphs.size() != 1)
            return std::nullopt;
        const QList<QPointF> advances = font->advancesForGlyphIndexes(glyphs);
        const QSizeF size(advances.value(0).x(), font->ascent() + font->descent());
        if (size.isEmpty())
            return std::nullopt;
        const QPainterPath path = font->pathForGlyph(glyphs.front());
        const double ascent = font->ascent();
        // The path, size and ascent are captured by value, so drawing does not need the font once
        // the lookup has returned.
        return SymbolImage{size, [path, size, ascent](QPainter& p, const QRectF& target, const QColor& colour) {
                               p.save();
                               p.translate(target.topLeft());
                               p.scale(target.width() / size.width(), target.height() / size.height());
                               // Glyph paths are laid out from the baseline, so moving down by the
                               // ascent brings the font's top line to the target's top.
                               p.translate(0, ascent);
                               p.setRenderHint(QPainter::Antialiasing);
                               p.fillPath(path, colour);
                               p.restore();
                           }};
    };
}

QPointF inkOffset(const SymbolImage& image)
{
    if (image.size.width() < 1 || image.size.height() < 1)
        return {};
    const int w = static_cast<int>(std::lround(image.size.width())) * kInkScale;
    const int h = static_cast<int>(std::lround(image.size.height())) * kInkScale;
    QImage bitmap(w, h, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    {
        QPainter p(&bitmap);
        p.scale(w / image.size.width(), h / image.size.height());
        image.draw(p, QRectF(QPointF(0, 0), image.size), Qt::black);
    }
    // The limits start inside out, so the first ink pixel sets all four, and a maxColumn still
    // negative afterwards means no ink.
    int minColumn = w, maxColumn = -1, minRow = h, maxRow = -1;
    for (int row = 0; row < h; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(row));
        for (int column = 0; column < w; ++column) {
            if (qAlpha(line[column]) < kInkThreshold)
                continue;
            minColumn = std::min(minColumn, column);
            maxColumn = std::max(maxColumn, column);
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
        }
    }
    if (maxColumn < 0)
        return {};
    // In a bitmap 320 wide, ink in columns 100 to 259 is centred at 179.5 against 159.5, which
    // gives 20 steps of 1/16, or 1.25 to the right.
    const double dx = ((minColumn + maxColumn) / 2.0 - (w - 1) / 2.0) * kInkStep;
    const double dy = -((minRow + maxRow) / 2.0 - (h - 1) / 2.0) * kInkStep;
    return {dx, dy};
}

QRectF place(const SymbolImage& image, const QSizeF& size, const QRectF& r)
{
    QRectF placed(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
    if (image.size.width() > 0 && image.size.height() > 0) {
        // The offset is in the image's own units and shrinks with it: 1.25 in an image 20 wide
        // becomes 0.625 when placed 10 wide.
        const QPointF ink = inkOffset(image);
        // The ink lies `ink.y` above the bounds' centre; y grows downwards here.
        placed.translate(-ink.x() * size.width() / image.size.width(), ink.y() * size.height() / image.size.height());
    }
    return placed;
}

} // namespace pindrel::menubar
