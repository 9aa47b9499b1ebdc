// The name and desktop entry the tray program and its notifications go by: the installed entry's, read
// from the prefix around the bundle, or the built-in ones.
#include "client/menubar/TrayIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// Lays out a throwaway install prefix for each test. The bundle sits in lib/pindrel and the
// desktop entry in share/applications, so the code under test has to find its way from one to the
// other.
class TrayIdentityTest : public ::testing::Test {
protected:
    QString prefix() const { return dir_.path() + QStringLiteral("/prefix"); }
    QString bundle() const { return prefix() + QStringLiteral("/lib/pindrel/Pindrel.app"); }
    // Writes to the path installedDesktopEntry() gives, so the helper and the lookup agree on the
    // file name. The file is closed when it leaves scope, which puts the text on disk before the
    // caller reads it.
    void entry(const QByteArray& text) const
    {
        QDir().mkpath(prefix() + QStringLiteral("/share/applications"));
        QFile file(installedDesktopEntry(prefix()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir_;
};

const TrayIdentity kBuiltIn{QString::fromLatin1(TrayIdentity::kBuiltInName), QString()};

TEST_F(TrayIdentityTest, AnInstalledEntryNamesBothProgramsAndTheirNotifications)
{
    // The text holds decoys: a comment, a Name in an earlier group, a localized Name, spaces
    // around the equals sign and a second Name. The first plain Name in [Desktop Entry] wins, and
    // its \s stands for a space, which gives "Pindrel Desktop".
    entry("# written by cmake --install\n[Desktop Action new]\nName=Not this one\n\n[Desktop Entry]\nType=Application\n"
          "Name[de]=Pindrel (deutsch)\nName = Pindrel\\sDesktop\nName=Second\n");
    const TrayIdentity installed{QStringLiteral("Pindrel Desktop"), QStringLiteral("org.pindrel.desktop")};
    EXPECT_EQ(TrayIdentity::of(bundle()), installed);
    EXPECT_EQ(TrayIdentity::of(bundle() + QStringLiteral("/")), installed);

    // The window's executable and the tray program's find the same bundle.
    const std::string window = (bundle() + QStringLiteral("/Contents/MacOS/Pindrel")).toStdString();
    // This bundle is nested in the outer one, so the search must not stop at PindrelMenuBar.app.
    const std::string tray = (bundle() + QStringLiteral("/Contents/Library/LoginItems/PindrelMenuBar.app/Contents/MacOS/"
                                                        "PindrelMenuBar")).toStdString();
    EXPECT_EQ(applicationBundleOf(window), bundle());
    EXPECT_EQ(applicationBundleOf(tray), bundle());
    EXPECT_EQ(applicationBundleOf("/usr/bin/pindrel"), std::nullopt);
}

TEST_F(TrayIdentityTest, WithoutAnInstalledEntryTheBuiltInNameHolds)
{
    struct Case {
        const char* what;
        std::optional<QString> bundle;
        std::optional<QByteArray> entry;
    };
    const Case cases[] = {
        {"no bundle", std::nullopt, QByteArray("[Desktop Entry]\nName=Pindrel\n")},
        {"a build folder", dir_.path() + QStringLiteral("/build/Pindrel.app"), std::nullopt},
        {"installed, entry removed", bundle(), std::nullopt},
        {"an entry without a name", bundle(), QByteArray("[Desktop Entry]\nType=Application\n")},
        {"an empty name", bundle(), QByteArray("[Desktop Entry]\nName=\n")},
        {"a name in another group only", bundle(), QByteArray("[Other]\nName=Pindrel\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory outlives each row. Without this, the entry written for "no bundle" would
        // still be there for "installed, entry removed".
        QFile::remove(installedDesktopEntry(prefix()));
        if (c.entry)
            entry(*c.entry);
        EXPECT_EQ(TrayIdentity::of(c.bundle), kBuiltIn);
    }
}

} // namespace
