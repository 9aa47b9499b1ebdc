#include "design/material/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <array>
#include <cmath>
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

} // namespace

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void SoftShadow::changed()
{
    dirty_ = true;
    emit shapeChanged();
    update();
}

void SoftShadow::setColor(const QColor& c)
{
    if (c != color_) {
        color_ = c;
        changed();
    }
}

void SoftShadow::setBlur(double b)
{
    if (b != blur_) {
        blur_ = b;
        changed();
    }
}

void SoftShadow::setCornerRadius(double r)
{
    if (r != cornerRadius_) {
        cornerRadius_ = r;
        changed();
    }
}

void SoftShadow::setOffsetX(double x)
{
    if (x != offsetX_) {
        offsetX_ = x;
        update();
        emit shapeChanged();
    }
}

void SoftShadow::setOffsetY(double y)
{
    if (y != offsetY_) {
        offsetY_ = y;
        update();
        emit shapeChanged();
    }
}

void SoftShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

QImage SoftShadow::shadowImage(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr)
{
    // A Gaussian of deviation blur / 2, approximated by three box passes; blurry enough to draw at half
    // resolution once it is wide.
    const double scale = dpr * (blur >= 6 ? 0.5 : 1.0);
    const int pad = static_cast<int>(std::ceil(blur * 1.5 * scale)) + 1;
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * scale))) + 2 * pad,
                       std::max(1, static_cast<int>(std::ceil(size.height() * scale))) + 2 * pad);
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 255));
        const double r = std::min(cornerRadius, std::min(size.width(), size.height()) / 2) * scale;
        p.drawRoundedRect(QRectF(pad, pad, size.width() * scale, size.height() * scale), r, r);
    }
    const double sigma = blur / 2 * scale;
    const int box = static_cast<int>(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) - 1.0) / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(mask, box, true);
        boxBlur(mask, box, false);
    }
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    const QRgb premul = qPremultiply(color.rgba());
    // The colour at each of the mask's 256 levels, looked up per pixel.
    std::array<QRgb, 256> shade{};
    for (int k = 0; k < 256; ++k)
        shade[static_cast<size_t>(k)] = qRgba(qRed(premul) * k / 255, qGreen(premul) * k / 255,
                                              qBlue(premul) * k / 255, qAlpha(premul) * k / 255);
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* a = mask.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            row[x] = shade[a[x]];
    }
    out.setDevicePixelRatio(scale);
    return out;
}

QSGNode* SoftShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        dirty_ = true;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    if (dirty_) {
        node->setTexture(window()->createTextureFromImage(
            shadowImage(size(), cornerRadius_, blur_, color_, dpr)));
        dirty_ = false;
    }
    const double scale = dpr * (blur_ >= 6 ? 0.5 : 1.0);
    const double pad = (std::ceil(blur_ * 1.5 * scale) + 1) / scale;
    node->setRect(QRectF(offsetX_ - pad, offsetY_ - pad, width() + 2 * pad, height() + 2 * pad));
    return node;
}

} // namespace pindrel
