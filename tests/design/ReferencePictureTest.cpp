// The comparison behind the reference pictures: what it lets pass as antialiasing and what it catches.
#include "tests/support/view/ReferencePicture.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel::test;

namespace {

// The default pen is one pixel wide and centred on the path, so with the rectangle at 10.5 the
// straight edges fill whole pixels, the top one in row 10. The shaded pixels come from the rounded
// ends.
QImage sample()
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(90, 60, 200));
    painter.drawRoundedRect(QRectF(10.5, 10.5, 120, 30), 15, 15);
    return image;
}

TEST(ReferencePicture, EdgesThatShadeALittleMatchWhatMovesOrGoesDoesNot)
{
    QTemporaryDir references;
    ASSERT_TRUE(sample().save(references.filePath("pill.png")));

    EXPECT_TRUE(matchesReference(sample(), references.path(), "pill"));

    QImage shaded = sample();
    // Row 10 from x = 10 to 29 crosses the top of the left curve. darker(105) divides the HSV
    // value by 1.05, so white goes from 255 to about 243.
    for (int x = 10; x < 30; ++x)
        shaded.setPixel(x, 10, QColor(shaded.pixel(x, 10)).darker(105).rgb());
    EXPECT_TRUE(matchesReference(shaded, references.path(), "pill")) << "a faint shift at an edge is antialiasing";

    QImage covered = sample();
    QPainter(&covered).fillRect(QRect(14, 20, 12, 12), Qt::black); // an icon drawn over the text
    const auto result = matchesReference(covered, references.path(), "pill");
    EXPECT_FALSE(result);
    // The square lies wholly inside the capsule's fill, so all 12 x 12 = 144 of its pixels change
    // and none blends with an edge.
    EXPECT_NE(std::string(result.message()).find("pill differs from its reference: 144 pixels changed"), std::string::npos)
        << result.message();
    // A failed comparison also leaves a picture of the differences, named after the reference.
    EXPECT_FALSE(QImage(QStringLiteral(PINDREL_RENDER_DIR "/reference-differences/pill-difference.png")).isNull());

    EXPECT_FALSE(matchesReference(sample().copy(0, 0, 200, 59), references.path(), "pill")) << "a picture cut short";
    EXPECT_FALSE(matchesReference(sample(), references.path(), "absent")) << "no reference yet";
}

} // namespace
