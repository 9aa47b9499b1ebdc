/*
 * Stacks a track, glow, fill and rim, and keeps them sized, coloured and named from C++. The
 * constructor makes them in paint order, restyle() takes the colours, and place() sets the
 * geometry from fraction_ and the item's width. A new fraction or label, a restyle and a change of
 * size all end in place(), the one spot where the fill's width is worked out. Nothing here listens
 * for theme changes, so the owner has to call restyle().
 */
#include "features/snapshots/runview/SnapshotTableBar.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitItems.h"
#include "design/kit/ViewRules.h"
#include "design/material/SoftShadow.h"
#include "design/theme/Theme.h"

#include <QJSValue>
#include <QQmlListReference>

#include <utility>

namespace pindrel {
namespace {

const QByteArray rectangleQml = "import QtQuick\nRectangle {}\n";
const QByteArray fillQml = "import QtQuick\n"
                           "Rectangle { gradient: Gradient { orientation: Gradient.Horizontal;"
                           " GradientStop { position: 0 } GradientStop { position: 1 } } }\n";

// The bar's theme_ is a QPointer that turns null once its provider is destroyed; the preview theme
// then stands in.
const Theme& themeOf(const ThemeProvider* provider) { return provider ? provider->theme() : Theme::preview(); }

} // namespace

SnapshotTableBar::SnapshotTableBar(QQmlEngine& engine, ThemeProvider* theme, QQuickItem& parent)
    : QQuickItem(&parent), theme_(theme)
{
    // In the kit bar's order: the glow and the fill over the track, the rim over all.
    track_ = makeKitItem(engine, rectangleQml, *this, [](QQuickItem&) {});
    glow_ = new SoftShadow(this);
    glow_->setObjectName(QStringLiteral("glow"));
    glow_->setBlur(6);
    fill_ = makeKitItem(engine, fillQml, *this, [](QQuickItem& fill) { fill.setObjectName(QStringLiteral("fill")); });
    // A Rectangle is white by default and the rim lies on top, so without this it would hide the
    // fill.
    rim_ = makeKitItem(engine, rectangleQml, *this, [](QQuickItem& rim) { writeKitProperty(&rim, "color", QColor(Qt::transparent)); });
    setImplicitHeight(height);
    // Setting the height runs place() through geometryChange(), so it comes after the parts are
    // made.
    setHeight(height);
    restyle();
    naming_.complete(*this, QAccessible::ProgressBar, label_);
}

void SnapshotTableBar::show(double fraction, const QString& label)
{
    // Compared exactly, so that showing the same values again costs no layout, renaming or signal.
    if (fraction == fraction_ && label == label_)
        return;
    fraction_ = fraction;
    const QString was = std::exchange(label_, label);
    naming_.rename(was, label_);
    place();
    emit shownChanged();
}

void SnapshotTableBar::restyle()
{
    const Theme& theme = themeOf(theme_);
    const Palette& palette = theme.palette;
    writeKitProperty(track_, "color", palette.panelSunken);
    glow_->setColor(palette.accentGlow);
    if (fill_) {
        // A Rectangle holds its gradient as a script value.
        QQmlListReference stops(kitProperty(*fill_, "gradient").read(fill_).value<QJSValue>().toQObject(), "stops");
        // The two stops are those written in fillQml, in the same order: the pressed shade leads
        // and the base shade ends.
        if (stops.count() == 2) {
            writeKitProperty(stops.at(0), "color", palette.accent.fillPressed);
            writeKitProperty(stops.at(1), "color", palette.accent.base);
        }
    }
    if (rim_) {
        QObject* border = kitProperty(*rim_, "border").read(rim_).value<QObject*>();
        writeKitProperty(border, "color", palette.hairline);
        writeKitProperty(border, "width", theme.metrics.hairline);
    }
    place();
}

void SnapshotTableBar::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        place();
}

void SnapshotTableBar::place()
{
    // A size change can lead here, and glow_ is used below without a further check.
    if (!glow_)
        return;
    const double fillWidth = progressFillWidth(fraction_, width());
    // Half of the height of 8 is 4, which makes the ends full half circles.
    const double radius = height / 2;
    for (QQuickItem* whole : {track_, rim_}) {
        if (!whole)
            continue;
        whole->setSize(size());
        writeKitProperty(whole, "radius", radius);
    }
    for (QQuickItem* part : {static_cast<QQuickItem*>(glow_), fill_}) {
        if (!part)
            continue;
        // At zero width the glow and the fill are hidden, leaving the bare track and rim.
        part->setVisible(fillWidth > 0);
        part->setSize(QSizeF(fillWidth, height));
    }
    glow_->setCornerRadius(radius);
    writeKitProperty(fill_, "radius", radius);
}

} // namespace pindrel
