// A surface's hairline border as the software renderer draws it. That renderer blends a translucent fill of 96
// device rows or more on a pool of threads, 64 rows to a thread, which costs a tall panel's first frame more
// than the rest of it: a tall surface's border is drawn in shorter bands, pixel for pixel as the whole border,
// and without an item for each band.
#include "tests/support/view/QmlFixture.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Beside the surface, the border it drew before: its fill and shadow alone, under one bordered rectangle.
const QByteArray surfacesQml = R"(
import QtQuick
import Pindrel.Design
Item {
    property real offset: 0
    Surface { objectName: "surface"; x: 40; y: 40 + parent.offset; width: 300; height: 500 }
    Item {
        x: 440; y: 40 + parent.offset; width: 300; height: 500
        Surface { anchors.fill: parent; bordered: false }
        Rectangle {
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            color: "transparent"
            border.color: Theme.palette.hairline
            border.width: Theme.metrics.hairline
        }
    }
}
)";

/// How many items `item` holds, however deep.
int itemsBelow(const QQuickItem* item)
{
    int count = 0;
    for (const QQuickItem* child : item->childItems())
        count += 1 + itemsBelow(child);
    return count;
}

} // namespace

TEST(SurfaceBorder, ATallSurfacesBorderIsDrawnInShortBandsPixelForPixelAsOneBorder)
{
    QmlFixture fixture;
    for (const Appearance look : {Appearance::light, Appearance::dark}) {
        fixture.theme().setSystemAppearance(look);
        // On whole pixels and between them, where the bands' clips round.
        for (const double offset : {0.0, 0.5, 0.25}) {
            SCOPED_TRACE(std::to_string(offset));
            QQuickItem* root = fixture.load(surfacesQml, {800, 620}, {{"offset", offset}});
            ASSERT_NE(root, nullptr);
            const QImage frame = fixture.settledGrab();
            const int dpr = qRound(fixture.window().effectiveDevicePixelRatio());
            // Each surface with its shadow, the one beside the other.
            EXPECT_EQ(frame.copy(QRect(0, 0, 380 * dpr, 620 * dpr)), frame.copy(QRect(400 * dpr, 0, 380 * dpr, 620 * dpr)))
                << "the banded border differs from the whole one";
        }
    }
}

TEST(SurfaceBorder, ATallerSurfaceMakesNoMoreItems)
{
    QmlFixture fixture;
    const QByteArray tall = R"(
import QtQuick
import Pindrel.Design
Item {
    required property real surfaceHeight
    Surface { objectName: "surface"; width: 300; height: parent.surfaceHeight }
}
)";
    int items[2] = {};
    for (const int i : {0, 1}) {
        QQuickItem* root = fixture.load(tall, {400, 2200}, {{"surfaceHeight", i == 0 ? 300 : 2000}});
        ASSERT_NE(root, nullptr);
        fixture.settledGrab();
        items[i] = itemsBelow(root->findChild<QQuickItem*>(QStringLiteral("surface")));
    }
    EXPECT_EQ(items[1], items[0]) << "the border's bands are items";
}
