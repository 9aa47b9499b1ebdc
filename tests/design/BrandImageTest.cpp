// The brand images: looked up by appearance, kept once loaded, looked up again after a failure, and the
// wordmark's and the mark's fall-backs.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"

#include "design/brand/BrandImage.h"
#include "design/brand/BrandImageCache.h"
#include "design/brand/BrandText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The image has one colour throughout, so a test can tell from pixel (0, 0) alone which file was
// decoded. A failed ASSERT in here ends this helper but not the calling test, which goes on with
// the failure recorded.
void writeImage(const QString& path, QColor color)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "png"));
}

// Callers pass a path ending in ".png", so the file exists under the name the cache looks for and
// fails only when it is decoded. The QFile closes on return, which flushes the text before the
// next lookup.
void writeText(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
}

} // namespace

TEST(BrandImageCache, KeepsSuccessesAndRetriesFailures)
{
    QTemporaryDir dir;
    BrandImageCache cache(dir.path(), QStringLiteral("BrandLogo"));
    EXPECT_EQ(cache.path(Appearance::dark), dir.path() + "/BrandLogo-dark.png");

    EXPECT_FALSE(cache.image(Appearance::dark)) << "missing file";
    writeText(cache.path(Appearance::dark));
    EXPECT_FALSE(cache.image(Appearance::dark)) << "a file that is not an image";
    // Two lookups but one read: the missing file is not counted, the file that could not be
    // decoded is.
    EXPECT_EQ(cache.reads(), 1);

    // This replaces the text at the same path, so the dark lookup below can succeed only by going
    // back to the file.
    writeImage(cache.path(Appearance::dark), Qt::black);
    writeImage(cache.path(Appearance::light), Qt::white);
    const auto dark = cache.image(Appearance::dark);
    ASSERT_TRUE(dark) << "a failure is not remembered";
    EXPECT_EQ(dark->pixelColor(0, 0), QColor(Qt::black));
    const auto light = cache.image(Appearance::light);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->pixelColor(0, 0), QColor(Qt::white));
    // One failed read of the text, one of the dark image and one of the light image make 3.
    EXPECT_EQ(cache.reads(), 3);

    // Once loaded, a variant is never read again, even when its file goes away or changes.
    QFile::remove(cache.path(Appearance::dark));
    // Red over the loaded white: a second read would show in the pixel as well as in the count.
    writeImage(cache.path(Appearance::light), Qt::red);
    EXPECT_EQ(cache.image(Appearance::dark)->pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(cache.image(Appearance::light)->pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(cache.reads(), 3);
}

TEST(BrandImageCache, AnImageReadAheadIsTheOneShownAndAFailedOneIsReadAgain)
{
    QTemporaryDir dir;
    BrandImageCache cache(dir.path(), QStringLiteral("BrandLogo"));
    cache.prefetch(Appearance::light);
    EXPECT_EQ(cache.reads(), 0) << "nothing to read ahead";

    writeImage(cache.path(Appearance::dark), Qt::black);
    writeText(cache.path(Appearance::light));
    // Asking twice is deliberate: the second request for dark must not add a read to the count
    // checked below.
    cache.prefetch(Appearance::dark);
    cache.prefetch(Appearance::dark);
    cache.prefetch(Appearance::light);
    const auto dark = cache.image(Appearance::dark);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->pixelColor(0, 0), QColor(Qt::black));
    EXPECT_FALSE(cache.image(Appearance::light)) << "a file that is not an image";
    // Dark was read once for two prefetches and a lookup, light once for a prefetch and a lookup.
    // The light lookup therefore reports the failure of the read ahead instead of trying the file
    // a second time.
    EXPECT_EQ(cache.reads(), 2);

    // With the failure handed out once, the next light lookup has to go back to the file. The dark
    // prefetch in between adds nothing, so the count rises from 2 to 3 for light alone.
    writeImage(cache.path(Appearance::light), Qt::white);
    cache.prefetch(Appearance::dark);
    const auto light = cache.image(Appearance::light);
    ASSERT_TRUE(light) << "a failed read ahead is not remembered";
    EXPECT_EQ(light->pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(cache.reads(), 3) << "a cached image is not read ahead again";
}

TEST(BrandImageCache, TheBundledArtworkLoadsInBothAppearances)
{
    for (Appearance appearance : allAppearances) {
        const auto logo = BrandImageCache::logo().image(appearance);
        ASSERT_TRUE(logo) << rawValue(appearance).toStdString();
        // The cast keeps the division from being an integer one, which would give 1 instead of
        // about 1.347. The tolerance leaves room for artwork whose pixel size rounds the ratio.
        EXPECT_NEAR(double(logo->width()) / logo->height(), 225.0 / 167.0, 0.01);
        const auto mark = BrandImageCache::mark().image(appearance);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->width(), mark->height());
    }
    // Copies of one QImage share a cache key, so this fails if both appearances hand out the same
    // loaded image. It does not compare pixels.
    EXPECT_NE(BrandImageCache::logo().image(Appearance::dark)->cacheKey(),
              BrandImageCache::logo().image(Appearance::light)->cacheKey());
}

namespace {

// BrandLogo is the root item here, so the tests read hasImage and aspectRatio from the loaded root
// directly.
const QByteArray logoQml = "import QtQuick\nimport Pindrel.Design\nBrandLogo { }\n";

/// Points every brand image in the view at `logo` and `mark` and lets the lookups run, again for a mark that
/// a missing wordmark made.
void useCaches(QmlFixture& fixture, QQuickItem* root, BrandImageCache* logo, BrandImageCache* mark)
{
    // The number of images handled in the last pass; the loop ends once a pass has added none.
    // With a missing wordmark, the first pass finds 1 image and its grab makes the mark, the
    // second finds 2 and points both, and the third count is still 2. A view without images skips
    // the loop.
    qsizetype pointed = 0;
    for (QList<BrandImage*> images = root->findChildren<BrandImage*>(); images.size() != pointed;
         images = root->findChildren<BrandImage*>()) {
        pointed = images.size();
        for (BrandImage* image : images)
            image->setCache(image->kind() == BrandImage::Kind::Logo ? logo : mark);
        // The drawing is what lets a wordmark find its file missing and make the mark, so the
        // images are counted again only after it.
        fixture.grab();
    }
}

// The wordmark and the mark both have a child of this name. In the wordmark it holds the mark in
// its "item" property; in the mark it is the symbol itself. The result therefore depends on which
// of the two is passed in.
QQuickItem* fallbackOf(QQuickItem* root)
{
    return root->findChild<QQuickItem*>(QStringLiteral("fallback"));
}

/// The mark a wordmark without its image shows in its place; null while none was made.
QQuickItem* markOf(QQuickItem* logo)
{
    return fallbackOf(logo)->property("item").value<QQuickItem*>();
}

} // namespace

TEST(BrandViews, LogoShowsTheWordmarkAndFollowsTheAppearance)
{
    AccessibleTree::activate();
    QmlFixture fixture;
    // Set before loading, so that the view starts in dark and the later switch to light is a real
    // change.
    fixture.theme().setSystemAppearance(Appearance::dark);
    QQuickItem* root = fixture.load(logoQml, {225, 167});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    fixture.grab();
    EXPECT_TRUE(root->property("hasImage").toBool());
    EXPECT_EQ(markOf(root), nullptr);
    EXPECT_DOUBLE_EQ(root->property("aspectRatio").toDouble(), 225.0 / 167.0);
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Graphic, BrandText::logoLabel())) << tree.dump();

    auto* image = root->findChild<BrandImage*>();
    EXPECT_TRUE(image->dark());
    // dark() must follow the theme at once, with no drawing in between. The image for the new
    // appearance is looked up with a drawing, hence the grab before hasImage is read again.
    fixture.theme().setSystemAppearance(Appearance::light);
    EXPECT_FALSE(image->dark());
    fixture.grab();
    EXPECT_TRUE(root->property("hasImage").toBool());
}

TEST(BrandViews, FallBackToTheMarkThenToTheSymbolAndRetry)
{
    QTemporaryDir dir;
    // Both caches are declared before the fixture because the images are given plain pointers to
    // them: locals are destroyed in reverse order, so the view goes first.
    BrandImageCache logo(dir.path(), QStringLiteral("BrandLogo"));
    BrandImageCache mark(dir.path(), QStringLiteral("BrandMark"));
    // The one file present at the start: the wordmark is missing in both appearances and the mark
    // in light, which leads through both fall-backs in turn.
    writeImage(mark.path(Appearance::dark), Qt::blue);

    AccessibleTree::activate();
    QmlFixture fixture;
    fixture.theme().setSystemAppearance(Appearance::dark);
    QQuickItem* root = fixture.load(logoQml, {225, 167});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    useCaches(fixture, root, &logo, &mark);

    // No wordmark: the mark 30 points high, named "Pindrel".
    EXPECT_FALSE(root->property("hasImage").toBool());
    QQuickItem* markView = markOf(root);
    ASSERT_TRUE(markView);
    ASSERT_TRUE(markView->isVisible());
    EXPECT_DOUBLE_EQ(markView->height(), 30);
    EXPECT_TRUE(markView->property("hasImage").toBool());
    EXPECT_TRUE(AccessibleTree(fixture.window()).contains(QAccessible::Graphic, "Pindrel"));

    // No mark either (light has no files): the symbol at 0.62 of the height in the accent colour.
    fixture.theme().setSystemAppearance(Appearance::light);
    fixture.grab();
    // The same mark item is asked again after the switch: it stays in place and loses its image.
    EXPECT_FALSE(markView->property("hasImage").toBool());
    QQuickItem* symbol = fallbackOf(markView);
    ASSERT_TRUE(symbol->isVisible());
    EXPECT_EQ(symbol->property("name").toString(), "arrow.triangle.2.circlepath");
    // 30 * 0.62 is 18.6, taken from the mark's height and not from the 167 of the whole view.
    EXPECT_DOUBLE_EQ(symbol->property("size").toDouble(), 30 * 0.62);
    EXPECT_EQ(symbol->property("color").value<QColor>(), fixture.theme().theme().palette.accent.base);
    EXPECT_EQ(AccessibleTree(fixture.window()).count("Pindrel"), 0) << "the symbol has no label of its own";

    // The next drawing looks again: the wordmark appears once its file does.
    writeImage(logo.path(Appearance::light), Qt::white);
    // One more in each direction is enough to cause a new drawing; the new file alone tells the
    // view nothing.
    root->setSize({226, 168});
    fixture.grab();
    EXPECT_TRUE(root->property("hasImage").toBool());
}

// The sidebar shows the wordmark in every window: the mark that would stand in for it, its image and its
// symbol (a text in the symbol font at a size of its own) are not made for it.
TEST(BrandViews, TheMarkStandingInForTheWordmarkIsNotMadeWhileTheWordmarkShows)
{
    QTemporaryDir dir;
    BrandImageCache logo(dir.path(), QStringLiteral("BrandLogo"));
    BrandImageCache mark(dir.path(), QStringLiteral("BrandMark"));
    writeImage(logo.path(Appearance::dark), Qt::white);
    // The mark's file is there on purpose: a lookup of it would succeed and be counted, so zero
    // reads below proves that none took place.
    writeImage(mark.path(Appearance::dark), Qt::blue);

    QmlFixture fixture;
    fixture.theme().setSystemAppearance(Appearance::dark);
    QQuickItem* root = fixture.load(logoQml, {225, 167});
    ASSERT_NE(root, nullptr);
    for (BrandImage* image : root->findChildren<BrandImage*>())
        image->setCache(image->kind() == BrandImage::Kind::Logo ? &logo : &mark);
    fixture.window().show();
    fixture.grab();
    // A second drawing gives a mark made late, in answer to the first one, the chance to appear
    // before the images are counted.
    fixture.grab();
    EXPECT_TRUE(root->property("hasImage").toBool());
    EXPECT_EQ(markOf(root), nullptr);
    EXPECT_EQ(root->findChildren<BrandImage*>().size(), 1) << "a mark was made behind the wordmark";
    EXPECT_EQ(logo.reads(), 1);
    EXPECT_EQ(mark.reads(), 0) << "the mark was decoded";
}

TEST(BrandViews, MarkWithoutImageDrawsTheSymbolAtItsHeight)
{
    QTemporaryDir dir;
    BrandImageCache none(dir.path(), QStringLiteral("BrandMark"));
    QmlFixture fixture;
    // The mark sits inside an Item, so its own height of 50 can be told from the view's 60. It is
    // the root's first child, which is how the checks below reach it.
    QQuickItem* root = fixture.load("import QtQuick\nimport Pindrel.Design\nItem { BrandMark { height: 50 } }\n",
                                    {100, 60});
    ASSERT_NE(root, nullptr);
    // The folder is empty, so lookups fail for either kind and one cache can serve as both.
    useCaches(fixture, root, &none, &none);
    QQuickItem* symbol = fallbackOf(root->childItems().front());
    ASSERT_TRUE(symbol->isVisible());
    // 50 * 0.62 is 31: the symbol scales with the height the mark was given.
    EXPECT_DOUBLE_EQ(symbol->property("size").toDouble(), 31);
    EXPECT_DOUBLE_EQ(root->childItems().front()->height(), 50);
}
