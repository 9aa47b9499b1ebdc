// `cmake --install` into a temporary prefix inside a temporary home: a valid desktop entry and metainfo, a
// bundle whose engine and tray program are found from its executable, and a removal that takes all of it
// away again.
#include "tests/features/preferences/support/PreferencesFixture.h"

#include "client/menubar/MenuBarHelper.h"
#include "client/menubar/TrayIdentity.h"
#include "client/supervisor/DaemonSupervisor.h"
#include "features/preferences/removal/Removal.h"
#include "tests/support/WaitLimit.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Installs the build with cmake under the .local folder of a temporary home, checks that a desktop
// and the installed program can find their parts there, and then removes it all. The run helper
// starts the outside programs and returns exit code and output together, so a failed check can
// print what the tool said. The app bundle that the lookups start from is the same one later
// handed to the removal, which is carried out with no engine answering.
struct ProgramRun {
    int status = -1;
    QString output;
};

ProgramRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that is missing or too slow gives the default result, status -1 with no output,
    // and so fails the same "status is 0" check as one that reports an error.
    if (!process.waitForStarted(pindrel::test::kWaitLimitMs) || !process.waitForFinished(pindrel::test::kWaitLimitMs))
        return {};
    // After a crash the exit code means nothing, so -1 is given instead.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

TEST(Install, TheDesktopFindsPindrelAndRemovalTakesItAway)
{
    PreferencesWorld world;
    const QString prefix = world.homePath() + QStringLiteral("/.local");
    const ProgramRun install = run(QStringLiteral("cmake"), {"--install", PINDREL_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.status, 0) << install.output.toStdString();

    const QString entry = prefix + "/share/applications/org.pindrel.desktop.desktop";
    const QString metainfo = prefix + "/share/metainfo/org.pindrel.desktop.metainfo.xml";
    const ProgramRun entryCheck = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.output.toStdString();
    // This check is skipped where the tool is absent, unlike desktop-file-validate above, whose
    // absence fails the test. The --no-net option keeps the result independent of a network.
    if (!QStandardPaths::findExecutable("appstreamcli").isEmpty()) {
        const ProgramRun metaCheck = run(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo});
        EXPECT_EQ(metaCheck.status, 0) << metaCheck.output.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(prefix + "/share/icons/hicolor/scalable/apps/org.pindrel.desktop.svg"));

    // The installed program finds the engine and the tray program inside its own bundle.
    const QString app = prefix + "/lib/pindrel/Pindrel.app";
    const std::string executable = (app + "/Contents/MacOS/Pindrel").toStdString();
    const auto engine = DaemonSupervisor::bundledDaemonURL(executable);
    ASSERT_TRUE(engine);
    // Running the engine shows that the path leads to a working program and not just to a file.
    const ProgramRun version = run(QString::fromStdString(*engine), {"--version"});
    EXPECT_EQ(version.status, 0) << version.output.toStdString();
    EXPECT_EQ(MenuBarHelper::bundledURL(executable), (app + "/Contents/Library/LoginItems/PindrelMenuBar.app").toStdString());
    // The tray program and its notifications go by the installed entry.
    const TrayIdentity installed{QStringLiteral("Pindrel"), QStringLiteral("org.pindrel.desktop")};
    // The id has to match the entry's file name without its last suffix:
    // org.pindrel.desktop.desktop gives org.pindrel.desktop.
    EXPECT_EQ(TrayIdentity::of(applicationBundleOf(*MenuBarHelper::bundledURL(executable) + "/Contents/MacOS/PindrelMenuBar")),
              installed);

    RemovalSetup setup = world.removalSetup();
    setup.app = app;
    // Deletes outright, so the test leaves nothing in a real Trash. The empty result stands for
    // success.
    setup.moveToTrash = [](const QString& path) -> std::optional<QString> {
        QDir(path).removeRecursively();
        return std::nullopt;
    };
    const RemovalPlan plan = planRemoval(downClient(world.scripts), std::nullopt, setup);
    // The three are the entry, the icon and the metainfo, whose presence was checked above.
    EXPECT_EQ(plan.desktopFiles.size(), 3);
    const QStringList lines = removePindrel(plan, false, downClient(world.scripts), setup);
    EXPECT_TRUE(lines.contains("Moved Pindrel to the Trash."));
    EXPECT_TRUE(lines.contains("Removed its desktop entry, icon and metainfo.")) << lines.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(metainfo));
}

} // namespace
} // namespace pindrel::test
