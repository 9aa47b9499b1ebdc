/*
 * Builds the application's set of fonts and converts between design points, where one point is one
 * pixel, and Qt's point sizes. Typography::standard() runs build() on its first call, which passes
 * the sizes to designFont() or TabularFont. designFont() and designPoints() read the same logical
 * DPI, so they undo each other while the primary screen's DPI stays the same.
 */
#include "design/theme/Typography.h"

#include "design/theme/TabularFace.h"

#include <QGuiApplication>
#include <QScreen>

namespace pindrel {
namespace {

// Qt sizes text in typographic points at the screen's logical DPI; the design's point is one pixel.
double logicalDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

Typography build()
{
    const QString ui = uiFamily();
    const QString mono = monoFamily();
    Typography t;
    t.title = designFont(ui, 21, QFont::DemiBold);
    t.heading = designFont(ui, 13, QFont::DemiBold);
    t.bodyStrong = designFont(ui, 12, QFont::Medium);
    t.body = designFont(ui, 12, QFont::Normal);
    t.caption = designFont(ui, 11, QFont::Normal);
    t.micro = designFont(ui, 10, QFont::Medium);
    t.eyebrow = designFont(ui, 9.5, QFont::DemiBold);
    t.mono = designFont(mono, 11.5, QFont::Normal);
    t.monoSmall = designFont(mono, 10, QFont::Normal);
    t.numeric = TabularFont(12, QFont::Normal);
    t.numericLarge = TabularFont(19, QFont::DemiBold);
    return t;
}

} // namespace

const Typography& Typography::standard()
{
    // The DPI read during the first call is baked into these sizes; a later change of screen does
    // not rebuild them.
    static const Typography type = build();
    return type;
}

QString uiFamily() { return QStringLiteral("Inter"); }
QString monoFamily() { return QStringLiteral("JetBrains Mono"); }
QString numericFamily() { return tabularFamily(); }

QFont designFont(const QString& family, double points, QFont::Weight weight)
{
    QFont font(family);
    // At 96 DPI a design size of 12 becomes 12 * 72 / 96 = 9 points, which Qt lays out as 12
    // pixels.
    font.setPointSizeF(points * 72.0 / logicalDpi());
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double designPoints(const QFont& font)
{
    return font.pointSizeF() * logicalDpi() / 72.0;
}

QFont eyebrowFont(const Typography& type)
{
    QFont font = type.eyebrow;
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

} // namespace pindrel
