// The status pill draws its capsule and dot from shared images instead of Rectangles: every pixel must stay
// what the Rectangles drew, on the software renderer, in light and dark. The program runs once more at device
// pixel ratio 2 (QT_SCALE_FACTOR=2, see CMakeLists.txt).
#include "tests/support/view/QmlFixture.h"

#include "design/material/RoundedImage.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

/// Shows the shared image of a rounded rectangle's look, as the pill's nodes do.
class RoundedImageItem : public QQuickItem {
public:
    explicit RoundedImageItem(RoundedLook look) : look_(look) { setFlag(ItemHasContents, true); }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGImageNode*>(old);
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Nearest);
        }
        showImage(*window(), *node, roundedImage(look_, size(), window()->effectiveDevicePixelRatio()), {}, shown_);
        return node;
    }

private:
    RoundedLook look_;
    qint64 shown_ = 0;
};

/// The first `width` points of the window's rows against the same rows `offset` points to the right.
int pixelsDiffering(QmlFixture& fixture, double width, double offset)
{
    const QImage image = fixture.grab();
    // The grab does not carry the window's ratio.
    const double dpr = fixture.window().effectiveDevicePixelRatio();
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < qRound(width * dpr); ++x)
            differing += image.pixel(x, y) != image.pixel(x + qRound(offset * dpr), y);
    return differing;
}

} // namespace

TEST(PillPixels, RoundedImageDrawsAsTheRectangle)
{
    // Fractional sizes and places, a radius beyond half the side, a thick border, a clear border, an opaque
    // fill, the dot.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"(
import QtQuick
Item {
    Rectangle { anchors.fill: parent; color: "#2a2f3a" }
    Column {
        x: 10.25; y: 6; spacing: 8.5
        Rectangle { width: 47.3; height: 20; radius: 10; color: Qt.rgba(0.2, 0.8, 0.4, 0.16); border.color: Qt.rgba(0.2, 0.8, 0.4, 0.3); border.width: 1 }
        Rectangle { width: 60.7; height: 19; radius: 9.5; color: Qt.rgba(0.9, 0.3, 0.3, 0.16); border.color: Qt.rgba(0.9, 0.3, 0.3, 0.3); border.width: 1 }
        Rectangle { width: 70.2; height: 18.4; radius: 5; color: Qt.rgba(0.3, 0.4, 0.9, 0.16); border.color: Qt.rgba(0.3, 0.4, 0.9, 0.35); border.width: 1 }
        Rectangle { width: 50; height: 17.6; radius: 20; color: Qt.rgba(0.9, 0.9, 0.9, 0.3); border.color: Qt.rgba(0.9, 0.2, 0.2, 0.5); border.width: 1 }
        Rectangle { width: 55; height: 22; radius: 11; color: Qt.rgba(0.5, 0.5, 0.5, 0.92); border.color: Qt.rgba(0.1, 0.5, 0.5, 0.3); border.width: 2 }
        Rectangle { width: 50.5; height: 20.5; radius: 10.25; color: Qt.rgba(0.9, 0.9, 0.9, 0.3); border.color: "transparent"; border.width: 1 }
        Rectangle { width: 6; height: 6; radius: 3; color: "#f0a020"; border.width: 0 }
        Rectangle { width: 8; height: 8; radius: 4; color: "#20a0f0"; border.width: 0 }
    }
}
)", {400, 240});
    ASSERT_NE(root, nullptr);
    auto* column = root->childItems().at(1);
    for (QQuickItem* shape : column->childItems()) {
        QObject* border = shape->property("border").value<QObject*>();
        auto* copy = new RoundedImageItem({shape->property("color").value<QColor>(), border->property("color").value<QColor>(),
                                           border->property("width").toDouble(), shape->property("radius").toDouble()});
        copy->setParentItem(root);
        copy->setPosition(shape->mapToItem(root, QPointF(200, 0)));
        copy->setSize(shape->size());
    }
    EXPECT_EQ(pixelsDiffering(fixture, 200, 200), 0);
}

TEST(PillPixels, PillDrawsAsACapsuleOfRectanglesInLightAndDark)
{
    // Beside each pill, a pill laid out as a Row centred over a Rectangle, in the pill's own colours.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"(
import QtQuick
import Pindrel.Design
Item {
    Rectangle { anchors.fill: parent; color: Theme.palette.panel }
    Repeater {
        model: [
            {title: "Succeeded", role: StatusRole.Ok, dot: true, x: 10, y: 6},
            {title: "Failed", role: StatusRole.Danger, dot: true, x: 10.5, y: 34.5},
            {title: "Cancelled", role: StatusRole.Warn, dot: true, x: 12.25, y: 62.75},
            {title: "Running", role: StatusRole.Info, dot: true, x: 10, y: 90},
            {title: "Queued", role: StatusRole.Neutral, dot: false, x: 10, y: 118},
            {title: "Accent", role: StatusRole.Accent, dot: true, x: 10, y: 146},
            {title: "", role: StatusRole.Danger, dot: true, x: 10, y: 174}
        ]
        Item {
            id: place
            required property var modelData
            x: modelData.x; y: modelData.y
            StatusPill { id: pill; title: place.modelData.title; role: place.modelData.role; showsDot: place.modelData.dot }
            Item {
                x: 200; width: pill.width; height: pill.height
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: pill.colors.soft
                    border.color: pill.colors.border
                    border.width: Theme.metrics.hairline
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.metrics.space3
                    Rectangle { visible: place.modelData.dot; width: 6; height: 6; radius: 3; color: pill.colors.solid; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: place.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.type.micro
                        color: pill.colors.onSoft
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
)", {400, 200});
    ASSERT_NE(root, nullptr);
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::light ? "light" : "dark");
        fixture.theme().setSystemAppearance(appearance);
        EXPECT_EQ(pixelsDiffering(fixture, 200, 200), 0);
    }
}
