// The removal plan on a temporary home and the removal itself: what goes, what stays, what is at risk.
#include "tests/features/preferences/support/PreferencesFixture.h"

#include "features/preferences/removal/Removal.h"
#include "features/preferences/removal/SafeDelete.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// QFileInfo::exists follows a link to its target, so a dangling link would count as absent. The
// second check makes the link itself count, and a leftover broken link still fails a test that
// expects nothing there.
bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// One row of the table. stateFound, atRisk and refused are compared with the plan, stateDeleted
// with the disk after the removal. The two sides can differ: a folder may be found by the plan and
// still be kept.
struct StateCase {
    // Shown in failure messages and turned into the test's name, so it must stay unique after its
    // punctuation and spaces become underscores.
    const char* name;
    /// The configuration's value; "<home>" and "<outside>" stand for the temporary folders.
    QString configured;
    bool stateFound;
    bool atRisk;
    // Set where the plan carries a refusal instead of a folder; the deletion check is then
    // skipped.
    bool refused;
    /// Whether the folder named by the configuration is gone after removing with data.
    bool stateDeleted;
};

class RemovalPlanTable : public ::testing::TestWithParam<StateCase> {};

// Runs each row through both halves, planning and then removing with data, against the same
// populated home. The row decides only which folder the engine names as its state folder.
TEST_P(RemovalPlanTable, PlansAndRemovesOnlyWhatIsOurs)
{
    const StateCase c = GetParam();
    PreferencesWorld world;
    QTemporaryDir outside;
    const QString exports = world.folder(QStringLiteral("Exports"));
    world.file(QStringLiteral("Exports/kept.csv"));
    // The candidate state folders have to exist beforehand, or their absence after the removal
    // would prove nothing.
    world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
    world.file(QStringLiteral("Elsewhere/State/state.db"));
    world.file(QStringLiteral(".local/state/Pindrel/engine.log"));
    world.file(QStringLiteral("notes.txt"));
    // "Exp" is a prefix of "Exports" as text but not its parent. A plain starts-with comparison
    // would put the exports at risk in that row.
    world.file(QStringLiteral("Exp/state.db"));
    // The second argument is the link that gets created. Its path does not contain Exports by its
    // text, so the row that configures it passes only if the link is resolved to its target.
    QFile::link(exports, world.homePath() + QStringLiteral("/ExportsLink"));
    QFile(outside.path() + QStringLiteral("/theirs.db")).open(QIODevice::WriteOnly);

    // The temporary paths are not known when the table is built, so the placeholders are filled in
    // here.
    QString configured = c.configured;
    configured.replace(QStringLiteral("<home>"), world.homePath()).replace(QStringLiteral("<outside>"), outside.path());
    // A null value keeps the fixture's route, which answers with an empty list of entries. Other
    // values are served as a PINDREL_STATE_DIR entry, even a relative one.
    if (!configured.isNull())
        world.engine.route("GET /v1/config", 200, configBody(configured.toStdString()));

    const RemovalSetup setup = world.removalSetup();
    const RemovalPlan plan = planRemoval(world.engine.client(), exports, setup);
    EXPECT_EQ(plan.stateDirectory.has_value(), c.stateFound) << c.name;
    EXPECT_EQ(plan.exportsAtRisk, c.atRisk) << c.name;
    EXPECT_EQ(plan.stateRefusal.has_value(), c.refused) << c.name;
    // Both jobs are planned in each row, the engine's first, whatever became of the state folder.
    EXPECT_EQ(plan.jobs, (QStringList{"org.pindrel.desktop.engine", "org.pindrel.desktop.menubar"}));

    // The removal runs with data even where the plan refused the folder or found the exports at
    // risk, because those are the rows where something could be lost.
    const QStringList lines = removePindrel(plan, true, world.engine.client(), setup);
    // With no folder configured, the one to look at is the default that the setup derives from the
    // temporary home.
    const QString state = configured.isEmpty() ? setup.stateDefault() : configured;
    // The refused value is relative, and looking it up would start from the test process's working
    // directory, not from the home.
    if (!c.refused) {
        EXPECT_EQ(!exists(state), c.stateDeleted) << c.name << "\n" << lines.join('\n').toStdString();
    }
    // Never touched, whatever the state folder was.
    EXPECT_TRUE(exists(world.homePath() + QStringLiteral("/Exports/kept.csv"))) << c.name;
    EXPECT_TRUE(exists(world.homePath() + QStringLiteral("/notes.txt"))) << c.name;
    EXPECT_TRUE(exists(outside.path() + QStringLiteral("/theirs.db"))) << c.name;
    EXPECT_TRUE(QFileInfo(world.homePath()).isDir());
    // A risk to the exports outweighs the request to delete data, and the lines have to say so.
    if (c.atRisk) {
        EXPECT_TRUE(lines.contains("Kept the data: the export folder is inside it, and exports are never deleted."))
            << lines.join('\n').toStdString();
    }
}

// A folder outside the home is found and not refused by the plan, yet it survives: that limit is
// applied when deleting. The root and the home are also found, but they contain the exports, so
// atRisk is what keeps them.
INSTANTIATE_TEST_SUITE_P(
    StateFolders, RemovalPlanTable,
    ::testing::Values(
        StateCase{"default", QString(), true, false, false, true},
        StateCase{"empty value means the default", QStringLiteral(""), true, false, false, true},
        StateCase{"absolute elsewhere in the home", QStringLiteral("<home>/Elsewhere/State"), true, false, false, true},
        StateCase{"relative is refused", QStringLiteral("Elsewhere/State"), false, false, true, false},
        StateCase{"the root holds the exports", QStringLiteral("/"), true, true, false, false},
        StateCase{"the home holds the exports", QStringLiteral("<home>"), true, true, false, false},
        StateCase{"a link to the exports", QStringLiteral("<home>/ExportsLink"), true, true, false, false},
        StateCase{"a sibling with a suffix is not a parent", QStringLiteral("<home>/Exp"), true, false, false, true},
        StateCase{"outside the home is never deleted", QStringLiteral("<outside>"), true, false, false, false}),
    [](const ::testing::TestParamInfo<StateCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "a link to the exports"
        // becomes "a_link_to_the_exports". The cast matters because isalnum is undefined for
        // negative char values.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The export folder is the first argument, the state folder the second.
TEST(RemovalPlan, ExportsAtRiskOnTextsWithDotSegmentsAndTrailingSlashes)
{
    EXPECT_TRUE(exportsInside("/h/state/./exports/", "/h/state"));
    // "/h/other/../state" reduces to "/h/state", the state folder itself, so an equal path counts
    // as inside.
    EXPECT_TRUE(exportsInside("/h/other/../state", "/h/state/"));
    // "/h/state-old" shares its first characters with "/h/state" but is a different folder; the
    // match has to end at a path separator.
    EXPECT_FALSE(exportsInside("/h/state-old/exports", "/h/state"));
}

TEST(RemovalPlan, AnEngineThatCannotBeAskedLeavesTheDefault)
{
    PreferencesWorld world;
    // The default is planned only when it is there: without this file the plan would hold no state
    // folder, as in EngineDownMissingStateNoKeyAndBuildFolder.
    world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
    const RemovalSetup setup = world.removalSetup();
    const RemovalPlan plan = planRemoval(downClient(world.scripts), std::nullopt, setup);
    EXPECT_EQ(plan.stateDirectory, setup.stateDefault());
    // Neither the caller nor the engine named an export folder, so there is nothing that could be
    // at risk.
    EXPECT_FALSE(plan.exportRoot);
    EXPECT_FALSE(plan.exportsAtRisk);
    // The log folder is named although this test never creates it.
    EXPECT_EQ(plan.logDirectory, world.homePath() + QStringLiteral("/.local/state/Pindrel"));
}

// Compares the whole list of lines, so their wording and order are both fixed. Each pass needs a
// fresh world, since the removal uses up the files.
TEST(RemovalProcedure, LinesInOrderWithAndWithoutData)
{
    for (const bool data : {false, true}) {
        PreferencesWorld world;
        // The fixture has no answer for this route. The first expected line depends on it; with
        // the engine down that line is missing.
        world.engine.route("DELETE /v1/agent", 204, "");
        world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
        world.file(QStringLiteral(".config/systemd/user/org.pindrel.desktop.engine.service"));
        world.file(QStringLiteral(".config/systemd/user/org.pindrel.desktop.menubar.service"));
        RemovalSetup setup = world.removalSetup();
        // Set by hand rather than through installedBundle, so that the removal has a bundle to
        // move.
        setup.app = world.folder(QStringLiteral(".local/lib/pindrel/Pindrel.app"));
        const RemovalPlan plan = planRemoval(world.engine.client(), QStringLiteral("/elsewhere/exports"), setup);
        const QStringList lines = removePindrel(plan, data, world.engine.client(), setup);
        QStringList expected{"Asked the engine to remove its systemd jobs.",
                             "Removed both systemd jobs, so nothing starts at login."};
        // The two data lines belong after the jobs and before the exports, which is why the list
        // is built in steps.
        if (data)
            expected << "Deleted connections, plans, schedules and history." << "Removed the data key from the keyring.";
        expected << "Left your exports alone, in /elsewhere/exports." << "Moved Pindrel to the Trash.";
        EXPECT_EQ(lines, expected) << data;
        // The fixture only records the path, so this checks that the bundle was handed over once,
        // not that it left the disk.
        EXPECT_EQ(world.trashed, QStringList{*setup.app});
        // The unit files go in both passes; only the state folder depends on the choice about
        // data.
        EXPECT_FALSE(exists(setup.unitPath("org.pindrel.desktop.engine")));
        EXPECT_FALSE(exists(setup.unitPath("org.pindrel.desktop.menubar")));
        EXPECT_EQ(exists(setup.stateDefault()), !data);
        const auto verbs = world.systemctl.verbs();
        // Two stops for the two jobs.
        EXPECT_EQ(std::count(verbs.begin(), verbs.end(), "stop"), 2);
    }
}

// Each missing thing drops its own line: no engine to ask, no state folder, no key and no known
// export folder. What remains are the jobs and the note about the bundle.
TEST(RemovalProcedure, EngineDownMissingStateNoKeyAndBuildFolder)
{
    PreferencesWorld world;
    // Makes the fixture's deleteDataKey answer false, and the line about the keyring is then left
    // out.
    world.keyDeleted = false;
    world.file(QStringLiteral(".local/state/Pindrel/engine.log"));
    const RemovalSetup setup = world.removalSetup();
    const RemovalPlan plan = planRemoval(downClient(world.scripts), std::nullopt, setup);
    // Stops the test here, since the exact list below holds only without a state folder.
    ASSERT_FALSE(plan.stateDirectory);
    const QStringList lines = removePindrel(plan, true, downClient(world.scripts), setup);
    EXPECT_EQ(lines, (QStringList{"Removed both systemd jobs, so nothing starts at login.",
                                  "Nothing installed to move to the Trash: Pindrel runs from a build folder."}));
    // The logs are deleted without a line of their own.
    EXPECT_FALSE(exists(setup.logDirectory()));
    EXPECT_TRUE(world.trashed.isEmpty());
}

// The test creates none of these bundles, so the verdict has to come from the executable's path
// alone.
TEST(RemovalProcedure, OnlyAnInstalledBundleGoesToTheTrashNeverABuildFolders)
{
    struct Case {
        QString executable;
        bool installed;
    };
    PreferencesWorld world;
    const QString installed = world.homePath() + QStringLiteral("/.local/lib/pindrel/Pindrel.app");
    const std::vector<Case> cases{
        {installed + QStringLiteral("/Contents/MacOS/Pindrel"), true},
        {QStringLiteral("/usr/lib/pindrel/Pindrel.app/Contents/MacOS/Pindrel"), true},
        // What scripts/run starts, and a bundle copied anywhere else.
        {QStringLiteral(PINDREL_BUILD_DIR "/Pindrel.app/Contents/MacOS/Pindrel"), false},
        {world.homePath() + QStringLiteral("/src/pindrel/build/app/Pindrel.app/Contents/MacOS/Pindrel"), false},
        {world.homePath() + QStringLiteral("/Desktop/Pindrel.app/Contents/MacOS/Pindrel"), false},
        {QStringLiteral("/usr/bin/pindrel"), false},
    };
    for (const Case& c : cases) {
        // One world serves all cases, so the record of the previous one has to be emptied.
        world.trashed.clear();
        RemovalSetup setup = world.removalSetup();
        setup.app = installedBundle(c.executable.toStdString());
        const RemovalPlan plan = planRemoval(downClient(world.scripts), std::nullopt, setup);
        const QStringList lines = removePindrel(plan, false, downClient(world.scripts), setup);
        const std::string what = c.executable.toStdString() + "\n" + lines.join('\n').toStdString();
        if (c.installed) {
            // Cuts the path inside the bundle off the executable, leaving the folder that ends in
            // "Pindrel.app".
            const QString bundle = c.executable.chopped(QStringLiteral("/Contents/MacOS/Pindrel").size());
            EXPECT_EQ(plan.app, bundle) << what;
            EXPECT_EQ(world.trashed, QStringList{bundle}) << what;
            EXPECT_EQ(lines.last(), "Moved Pindrel to the Trash.") << what;
        } else {
            EXPECT_FALSE(plan.app) << what;
            EXPECT_TRUE(world.trashed.isEmpty()) << what;
            EXPECT_EQ(lines.last(), "Nothing installed to move to the Trash: Pindrel runs from a build folder.") << what;
        }
    }
}

TEST(RemovalProcedure, AnEngineThatKeepsAnsweringIsAskedToStopAndItsDataIsKept)
{
    PreferencesWorld world;
    // Replaces the fixture's 404, so the engine counts as still answering.
    world.engine.route("GET /v1/status", 200, statusBody("e1"));
    // The stop request succeeds and reports nothing running, while the status route goes on
    // answering. The removal must trust the latter.
    world.engine.route("POST /v1/agent/stop", 200, agentReport(false, false).toJson().dump());
    world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
    RemovalSetup setup = world.removalSetup();
    // This engine never falls silent, so the test always waits out the limit; 50 ms keeps that
    // short.
    setup.stopWithin = std::chrono::milliseconds(50);
    const RemovalPlan plan = planRemoval(world.engine.client(), std::nullopt, setup);
    const QStringList lines = removePindrel(plan, true, world.engine.client(), setup);
    EXPECT_EQ(world.engine.count("POST /v1/agent/stop"), 1);
    EXPECT_TRUE(lines.contains("The engine is still answering after it was asked to stop.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Kept the data: the engine is still running and using it."));
    EXPECT_TRUE(exists(setup.stateDefault()));
}

TEST(RemovalProcedure, TheDataWaitsForTheEnginesProcessToEndNotOnlyForItsSocket)
{
    // The socket is silent from the start, while the engine's process still holds its state folder's lock
    // (it is closing its database) or is our child that has not been reaped.
    const struct {
        const char* what;
        // True keeps a real lock on the folder's lock file; false leaves the file unlocked and
        // lets childEngineRuns report a running child instead.
        bool holdsLock;
        /// At which look the process has ended; never when negative.
        int endsAtLook;
    } cases[] = {
        {"holds the folder's lock", true, 3},
        {"is our child", false, 3},
        {"never ends", true, -1},
    };
    for (const auto& c : cases) {
        PreferencesWorld world;
        world.file(QStringLiteral(".local/share/org.pindrel.desktop/engine-state.db"));
        // The open below does not create files, so the lock file has to exist first.
        world.file(QStringLiteral(".local/share/org.pindrel.desktop/engine-state.lock"));
        RemovalSetup setup = world.removalSetup();
        int held = -1;
        if (c.holdsLock) {
            held = ::open(QFile::encodeName(setup.stateDefault() + QStringLiteral("/engine-state.lock")).constData(), O_RDWR);
            // A flock belongs to the open file, not to the process, so this one also blocks an
            // attempt made within the same test through another descriptor. LOCK_NB makes a
            // conflict fail at once instead of hanging.
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
        int looks = 0;
        // Called at each look, this also moves the story along. With endsAtLook 3, looks one and
        // two find the process alive and the third ends it, closing the descriptor and so
        // releasing the lock. With -1 the counter never moves.
        setup.childEngineRuns = [&] {
            const bool ended = c.endsAtLook > 0 && ++looks >= c.endsAtLook;
            if (ended && held >= 0) {
                ::close(held);
                // Marks the descriptor as closed, so that neither a later look nor the end of the
                // loop closes it again.
                held = -1;
            }
            // In the lock cases this always denies a child, so the lock alone has to hold the
            // removal back.
            return !c.holdsLock && !ended;
        };
        // Only a bound: the verdict comes from the looks above.
        setup.stopWithin = c.endsAtLook < 0 ? std::chrono::duration<double>(0.05) : std::chrono::minutes(2);
        const RemovalPlan plan = planRemoval(downClient(world.scripts), std::nullopt, setup);
        const QStringList lines = removePindrel(plan, true, downClient(world.scripts), setup);
        if (c.endsAtLook < 0) {
            EXPECT_TRUE(lines.contains("The engine stopped answering, but its process has not ended yet.")) << c.what;
            EXPECT_TRUE(lines.contains("Kept the data: the engine is still running and using it.")) << c.what;
            EXPECT_TRUE(exists(setup.stateDefault() + QStringLiteral("/engine-state.db"))) << c.what;
        } else {
            EXPECT_TRUE(lines.contains("Deleted connections, plans, schedules and history."))
                << c.what << ": " << lines.join('\n').toStdString();
            EXPECT_FALSE(exists(setup.stateDefault())) << c.what;
            // Deleting before the process had ended would leave fewer looks than the case asks
            // for.
            EXPECT_GE(looks, c.endsAtLook) << c.what;
        }
        // Only the case that never ends still holds its lock here.
        if (held >= 0)
            ::close(held);
    }
}

// The plan accepts a folder outside the home and the deletion turns it down. That failure must not
// stop the later steps.
TEST(RemovalProcedure, AStateFolderThatCannotBeDeletedSaysWhyAndTheRestGoes)
{
    PreferencesWorld world;
    QTemporaryDir outside;
    world.engine.route("GET /v1/config", 200, configBody(outside.path().toStdString()));
    world.file(QStringLiteral(".local/state/Pindrel/engine.log"));
    const RemovalSetup setup = world.removalSetup();
    const RemovalPlan plan = planRemoval(world.engine.client(), std::nullopt, setup);
    const QStringList lines = removePindrel(plan, true, world.engine.client(), setup);
    EXPECT_TRUE(lines.contains(QStringLiteral("Could not delete ") + outside.path()
                               + QStringLiteral(": it is not a folder of its own inside your home folder.")))
        << lines.join('\n').toStdString();
    // The key goes even though the state folder stayed.
    EXPECT_TRUE(lines.contains("Removed the data key from the keyring."));
    EXPECT_FALSE(exists(setup.logDirectory()));
    EXPECT_TRUE(QFileInfo(outside.path()).isDir());
}

// deleteInsideHome answers a reason when it declines and nothing when it succeeds, so EXPECT_FALSE
// means deleted.
TEST(SafeDelete, LinksInsideTheFolderAreRemovedNotFollowed)
{
    PreferencesWorld world;
    world.file(QStringLiteral("Exports/kept.csv"));
    world.folder(QStringLiteral("State"));
    // State/exports points at the real Exports folder; following it would delete kept.csv.
    QFile::link(world.homePath() + QStringLiteral("/Exports"), world.homePath() + QStringLiteral("/State/exports"));
    EXPECT_FALSE(deleteInsideHome(world.homePath() + QStringLiteral("/State"), world.homePath()));
    EXPECT_FALSE(exists(world.homePath() + QStringLiteral("/State")));
    EXPECT_TRUE(exists(world.homePath() + QStringLiteral("/Exports/kept.csv")));
    // The home itself, the root and a path that leads back to the home through ".." are each
    // declined with a reason.
    EXPECT_TRUE(deleteInsideHome(world.homePath(), world.homePath()).has_value());
    EXPECT_TRUE(deleteInsideHome(QStringLiteral("/"), world.homePath()).has_value());
    EXPECT_TRUE(deleteInsideHome(world.homePath() + QStringLiteral("/Exports/.."), world.homePath()).has_value());
}

} // namespace
} // namespace pindrel::test
