// A window that keeps its motion still (PINDREL_MOTION=off here, a CPU renderer in use): the aurora and the
// artwork are drawn once and ask for no frame after it, whatever else the window draws.
#include "design/ambient/AmbientLayer.h"
#include "features/overview/art/SyncCanvas.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/QmlFixture.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

class MotionSetting {
public:
    explicit MotionSetting(const QByteArray& value) { qputenv("PINDREL_MOTION", value); }
    ~MotionSetting() { qunsetenv("PINDREL_MOTION"); }
};

const QByteArray scene = "import QtQuick\nimport Pindrel.Design\nimport Pindrel.Overview\nItem {\n"
                         "    AmbientBackground { objectName: \"ambient\"; anchors.fill: parent }\n"
                         "    SyncArtwork { objectName: \"artwork\"; x: 120; y: 60; width: 420; height: 260; period: 5.0 }\n"
                         "}\n";

struct Scene {
    QQuickItem* artwork = nullptr;
    AmbientLayer* ambient = nullptr;
    SyncCanvas* canvas = nullptr;
};

Scene show(QmlFixture& fixture)
{
    fixture.theme().setSelection({Accent::violet, AppearancePreference::dark, Ambience::aurora});
    fixture.theme().setReduceMotion(false);
    QQuickItem* root = fixture.load(scene, QSize(800, 500));
    fixture.window().show();
    return {root->findChild<QQuickItem*>(QStringLiteral("artwork")), root->findChild<AmbientLayer*>(QStringLiteral("ambient")), root->findChild<SyncCanvas*>(QStringLiteral("syncCanvas"))};
}

/// Has the window draw `count` frames of its own accord, counting them on its swaps.
void drawFrames(QQuickWindow& window, int count)
{
    int swaps = 0;
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (++swaps < count)
            window.update();
    }, Qt::QueuedConnection);
    window.update();
    EXPECT_TRUE(waitUntil([&] { return swaps >= count; }));
    QObject::disconnect(swapped);
}

TEST(StillMotion, TheAuroraAndTheArtworkAreDrawnOnceAndAskForNoFrameAfter)
{
    MotionSetting off("off");
    QmlFixture fixture;
    const Scene s = show(fixture);
    ASSERT_NE(s.ambient, nullptr);
    ASSERT_NE(s.canvas, nullptr);
    drawFrames(fixture.window(), 1);
    const int drawn = s.canvas->frames();
    const double aurora = s.ambient->drawnTime();
    EXPECT_GE(drawn, 1);
    EXPECT_FALSE(s.ambient->running());
    EXPECT_FALSE(s.canvas->awaitingFrame());

    drawFrames(fixture.window(), 5);
    EXPECT_EQ(s.canvas->frames(), drawn);
    EXPECT_EQ(s.ambient->drawnTime(), aurora);
    EXPECT_FALSE(s.ambient->running());
    EXPECT_FALSE(s.canvas->awaitingFrame());

    // A new size draws both once more, the aurora at the same moment.
    fixture.window().resize(900, 560);
    s.artwork->setSize(QSizeF(460, 280));
    drawFrames(fixture.window(), 3);
    EXPECT_EQ(s.canvas->frames(), drawn + 1);
    EXPECT_EQ(s.ambient->drawnTime(), aurora);
    EXPECT_FALSE(s.canvas->awaitingFrame());
}

TEST(StillMotion, MotionForcedOnKeepsTheArtworkMoving)
{
    MotionSetting on("on");
    QmlFixture fixture;
    const Scene s = show(fixture);
    ASSERT_NE(s.canvas, nullptr);
    // The aurora plans its next frame only once the window has drawn its first.
    EXPECT_FALSE(s.ambient->running());
    drawFrames(fixture.window(), 1);
    EXPECT_TRUE(s.ambient->running());
    const int moving = s.canvas->frames();
    EXPECT_TRUE(waitUntil([&] { return s.canvas->frames() >= moving + 3; }));
}

} // namespace
} // namespace pindrel::test
