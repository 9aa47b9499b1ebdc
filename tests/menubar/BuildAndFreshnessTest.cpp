/*
 * Checks how a build is named and how a running program notices that its executable was replaced.
 * The build tests feed version texts to describeBuild, then property lists on disk to
 * installedBuild, which ends in the same wording. The freshness tests change a real file in a
 * temporary folder, take its stamp with fileStamp and hand that stamp to one Freshness object.
 * That object carries its answer from check to check, so the order of the calls is part of what is
 * tested.
 */
#include "menubar/build/Build.h"
#include "menubar/freshness/Freshness.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

using namespace pindrel::menubar;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the caller's next line reads it.
void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Entries go in unchecked: the case below with an unclosed string tag makes the closing dict tag
// mismatch, which is how it gets malformed XML.
std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

} // namespace

TEST(Build, DescribesShortVersionAndBuildNumber)
{
    struct Case {
        std::optional<std::string> shortVersion, build;
        std::string text;
    };
    // An empty text counts the same as a missing one, on either side: "2.4" with "" gives "2.4",
    // not "2.4 ()".
    const Case cases[] = {
        {"2.4", "812", "2.4 (812)"}, {"2.4", std::nullopt, "2.4"},      {"2.4", "", "2.4"},
        {"", "812", "build 812"},    {std::nullopt, "812", "build 812"}, {std::nullopt, std::nullopt, "unknown build"},
        {"", "", "unknown build"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describeBuild(c.shortVersion, c.build), c.text) << c.text;
}

TEST(Build, InstalledBuildReadsTheBundlesPropertyList)
{
    QTemporaryDir dir;
    const std::string bundle = dir.path().toStdString() + "/PindrelMenuBar.app";
    EXPECT_EQ(installedBuild(bundle), "unknown build"); // no property list at all

    ::mkdir(bundle.c_str(), 0700);
    ::mkdir((bundle + "/Contents").c_str(), 0700);
    const std::string file = bundle + "/Contents/Info.plist";
    struct Case {
        std::string text;
        std::string build;
    };
    const Case cases[] = {
        {plist("<key>CFBundleShortVersionString</key><string>2.4</string>"
               "<key>CFBundleVersion</key><string>812</string>"),
         "2.4 (812)"},
        // Values of other types are skipped, not taken as texts.
        {plist("<key>CFBundleShortVersionString</key><integer>3</integer>"
               "<key>LSItems</key><array><string>x</string></array>"
               "<key>CFBundleVersion</key><string>812</string>"),
         "build 812"},
        {"<plist><array><string>2.4</string></array></plist>", "unknown build"},
        {"not a property list", "unknown build"},
        {plist("<key>CFBundleShortVersionString</key><string>2.4"), "unknown build"},
    };
    // The cases rewrite one file in one bundle, so an answer remembered from an earlier case would
    // fail the next.
    for (const Case& c : cases) {
        write(file, c.text);
        EXPECT_EQ(installedBuild(bundle), c.build) << c.text;
    }
}

class FreshnessTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.path().toStdString() + "/PindrelMenuBar"; }
    std::string other() const { return dir_.path().toStdString() + "/PindrelMenuBar.new"; }

    /// A new file moved over the executable, as an update installs it: new file number, same size and time.
    void replaceKeepingSizeAndTime()
    {
        struct stat before {};
        ::stat(path().c_str(), &before);
        // Both files exist at once, which guarantees the new one a different inode number;
        // deleting and recreating the path could hand the old number back.
        write(other(), std::string(static_cast<std::size_t>(before.st_size), 'y'));
        // Copies the times with their nanoseconds, so that the inode is left as the telling
        // difference.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, other().c_str(), times, 0);
        ASSERT_EQ(std::rename(other().c_str(), path().c_str()), 0);
    }

    QTemporaryDir dir_;
};

TEST_F(FreshnessTest, OnlyTheSecondDifferingCheckInARowAnswersReplaced)
{
    write(path(), "build one");
    Freshness freshness(path());
    const auto original = fileStamp(path());
    ASSERT_TRUE(original);
    EXPECT_FALSE(freshness.replaced(original)); // takes the launch stamp

    replaceKeepingSizeAndTime();
    const auto replaced = fileStamp(path());
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->inode, original->inode);
    EXPECT_EQ(replaced->size, original->size);
    EXPECT_EQ(replaced->modified, original->modified);

    // changed, unchanged, changed: never twice in a row.
    EXPECT_FALSE(freshness.replaced(replaced));
    EXPECT_FALSE(freshness.replaced(original));
    EXPECT_FALSE(freshness.replaced(replaced));
    // A missing file (mid-replacement) starts over too.
    EXPECT_FALSE(freshness.replaced(std::nullopt));
    // Counts one differing check again after the reset. In full: replaced 1, original 0, replaced
    // 1, missing 0, replaced 1, and the next one makes 2 and answers true.
    EXPECT_FALSE(freshness.replaced(replaced));
    EXPECT_TRUE(freshness.replaced(replaced));
}

TEST_F(FreshnessTest, ARewriteInPlaceWithANewTimeCountsAsChanged)
{
    write(path(), "build one");
    Freshness freshness(path());
    EXPECT_FALSE(freshness.replaced(fileStamp(path())));
    // Leaves the access time alone and sets the modification time far ahead, so it differs from
    // the first write however coarse the file system's clock is.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {4'000'000'000, 0}};
    ::utimensat(AT_FDCWD, path().c_str(), later, 0);
    EXPECT_FALSE(freshness.replaced(fileStamp(path())));
    EXPECT_TRUE(freshness.replaced(fileStamp(path())));
}

TEST_F(FreshnessTest, WithoutALaunchStampItNeverAnswersReplaced)
{
    Freshness freshness(path()); // nothing there at launch
    write(path(), "appeared later");
    // Three checks, one more than the two in a row that are enough in the tests above.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(freshness.replaced(fileStamp(path())));
}
