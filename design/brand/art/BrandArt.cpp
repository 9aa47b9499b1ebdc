// Paints Pindrel's brand artwork, the mark and the wordmark in a light and a dark variant, into PNG files.
// Run by the build; the images go into the design module's resources.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

struct Variant {
    bool dark;
    QColor top;      // the tile's upper-left colour
    QColor bottom;   // its lower-right colour
    QColor word;     // the wordmark's letters
    QColor shade;    // the soft shadow under the tile
};

const Variant darkVariant{true, QColor(0x9a, 0x7d, 0xff), QColor(0x2c, 0xc6, 0xe4), QColor(0xf3, 0xf1, 0xff),
                          QColor(0x6d, 0x4b, 0xff, 110)};
const Variant lightVariant{false, QColor(0x7a, 0x58, 0xf5), QColor(0x13, 0xa9, 0xcc), QColor(0x1c, 0x18, 0x33),
                           QColor(0x2a, 0x1f, 0x5c, 60)};

/// A rounded square with continuous-looking corners (a superellipse of exponent 5).
QPainterPath squircle(const QRectF& r)
{
    QPainterPath path;
    const int steps = 240;
    const double a = r.width() / 2, b = r.height() / 2, n = 5.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * M_PI * i / steps;
        const double c = std::cos(t), s = std::sin(t);
        const double x = std::copysign(std::pow(std::abs(c), 2 / n), c) * a;
        const double y = std::copysign(std::pow(std::abs(s), 2 / n), s) * b;
        const QPointF p = r.center() + QPointF(x, y);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

/// An arc of the sync glyph, from `start` sweeping `sweep` degrees, ending in an arrowhead.
void arrowArc(QPainter& p, QPointF centre, double radius, double start, double sweep, double stroke)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    // The head sits at the arc's end, pointing along the direction of travel.
    const double end = (start + sweep) * M_PI / 180.0;
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const double direction = end + (sweep > 0 ? M_PI / 2 : -M_PI / 2);
    const QPointF along(std::cos(direction), -std::sin(direction));
    const QPointF across(-along.y(), along.x());
    const double size = stroke * 1.55;
    QPainterPath head;
    head.moveTo(tip + along * size * 0.9);
    head.lineTo(tip - along * size * 0.45 + across * size);
    head.lineTo(tip - along * size * 0.45 - across * size);
    head.closeSubpath();
    p.setPen(QPen(Qt::white, stroke * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(head);
}

/// The mark: a gradient tile holding two arrows that chase each other round a core, filling `tile`.
void paintMark(QPainter& p, const QRectF& tile, const Variant& v)
{
    p.save();
    // Soft shadow under the tile.
    for (int i = 6; i >= 1; --i) {
        QColor c = v.shade;
        c.setAlphaF(v.shade.alphaF() / 6.0);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double grow = tile.width() * 0.012 * i;
        p.drawPath(squircle(tile.adjusted(-grow, -grow + tile.height() * 0.03, grow, grow + tile.height() * 0.03)));
    }
    const QPainterPath shape = squircle(tile);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, v.top);
    fill.setColorAt(1, v.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);

    // A sheen from the top edge, and a hairline that lifts the tile off either background.
    p.setClipPath(shape);
    QRadialGradient sheen(QPointF(tile.center().x(), tile.top()), tile.width() * 0.8);
    sheen.setColorAt(0, QColor(255, 255, 255, v.dark ? 70 : 55));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRect(tile);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, v.dark ? 60 : 45), tile.width() * 0.008));
    p.drawPath(squircle(tile.adjusted(1, 1, -1, -1)));

    const QPointF centre = tile.center();
    const double radius = tile.width() * 0.25;
    const double stroke = tile.width() * 0.07;
    arrowArc(p, centre, radius, 200, -130, stroke);
    arrowArc(p, centre, radius, 20, -130, stroke);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, stroke * 0.85, stroke * 0.85);
    p.restore();
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage mark(const Variant& v)
{
    QImage image = blank({256, 256});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMark(p, QRectF(22, 18, 212, 212), v);
    return image;
}

/// The wordmark in 225:167: the mark above the name, drawn at twice its natural size.
QImage logo(const Variant& v)
{
    QImage image = blank({450, 334});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMark(p, QRectF(161, 14, 128, 128), v);

    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(84);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::PercentageSpacing, 97);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Pindrel"));
    const QRectF wordBox = word.boundingRect();
    word.translate(225 - wordBox.center().x(), 252 - wordBox.bottom() + wordBox.height() * 0.0);
    p.setPen(Qt::NoPen);
    p.setBrush(v.word);
    p.drawPath(word);

    QFont small(QStringLiteral("Inter"));
    small.setPixelSize(24);
    small.setWeight(QFont::DemiBold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    QPainterPath tag;
    tag.addText(0, 0, small, QStringLiteral("VORL"));
    const QRectF tagBox = tag.boundingRect();
    tag.translate(225 - tagBox.center().x(), 300 - tagBox.bottom());
    QLinearGradient tint(QPointF(225 - tagBox.width() / 2, 0), QPointF(225 + tagBox.width() / 2, 0));
    tint.setColorAt(0, v.top);
    tint.setColorAt(1, v.bottom);
    p.setBrush(tint);
    p.drawPath(tag);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pindrel_brand_art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "pindrel_brand_art: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok = mark(darkVariant).save(out.filePath(QStringLiteral("BrandMark-dark.png")))
                 && mark(lightVariant).save(out.filePath(QStringLiteral("BrandMark-light.png")))
                 && logo(darkVariant).save(out.filePath(QStringLiteral("BrandLogo-dark.png")))
                 && logo(lightVariant).save(out.filePath(QStringLiteral("BrandLogo-light.png")));
    if (!ok) {
        std::fprintf(stderr, "pindrel_brand_art: cannot write the images\n");
        return 1;
    }
    return 0;
}
