// The engine's saves: a change is answered only once it is on disk, a failed save is answered as a
// failure and undone, an idle engine writes nothing, texts are bounded, and a state file that cannot
// be used, or one cut short by a kill, never stops the engine from starting again.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"
#include "tests/engine/SavedState.h"
#include "tests/engine/SteppedEngine.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/schedules/ScheduleRoutes.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;

/// The engine's error for a refused call; empty code when the call succeeded.
APIError saveRejection(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error;
        return {"not a rejection", errorMessage(e.error())};
    }
    return {};
}

TEST(StateSaves, AChangeWhoseSaveFailsIsAnsweredWithTheReasonAndIsNotKept)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const DaemonProject kept = createProject(client, "Warehouse");
    // Changes go to the database's log: past its size, the disk is full.
    const std::string logPath = databasePath(engine.stateDir()) + "-wal";
    const auto savedSize = fs::file_size(logPath);

    {
        const FileSizeLimit full(savedSize + 16);
        const APIError failed = saveRejection([&] { createProject(client, "A project whose save cannot finish"); });
        EXPECT_EQ(failed.code, "state_not_saved");
        EXPECT_NE(failed.message.find("File too large"), std::string::npos) << failed.message;
        const auto listed = projects(client);
        ASSERT_EQ(listed.size(), 1u) << "the change that is not on disk is gone from the state too";
        EXPECT_EQ(listed[0].id, kept.id);
    }
    EXPECT_EQ(savedText(engine.stateDir()).find("A project whose save cannot finish"), std::string::npos);
    // Room again: the next change is saved, and the one that failed stays gone.
    createProject(client, "Archive");
    EXPECT_EQ(projects(client).size(), 2u);
    const std::string saved = savedText(engine.stateDir());
    EXPECT_EQ(saved.find("A project whose save cannot finish"), std::string::npos);
    EXPECT_NE(saved.find("Archive"), std::string::npos);
    EXPECT_NE(saved.find("Warehouse"), std::string::npos);
}

TEST(StateSaves, AnIdleEngineWritesNothing)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    createSchedule(client, ready.project.id, [&] {
        NewSchedule s;
        s.planID = ready.plan.id;
        s.name = "Hourly";
        s.cadence = "interval";
        return s;
    }());
    const std::string saved = writeMark(engine.stateDir());
    for (int i = 0; i < 50; ++i)
        engine.advance(std::chrono::milliseconds(100));
    projects(client);
    EXPECT_EQ(writeMark(engine.stateDir()), saved) << "the state was written with nothing changed";
}

TEST(StateSaves, NamesAndTextsBeyondTheirBoundsAreRefused)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());

    std::string accented;
    for (int i = 0; i < 200; ++i)
        accented += "é";
    EXPECT_EQ(createProject(client, std::string(200, 'n')).name.size(), 200u);
    EXPECT_EQ(createProject(client, accented).name, accented) << "the bound counts characters, not bytes";

    const DaemonProject project = createProject(client, "Warehouse");
    ConnectionDraft longNotes;
    longNotes.name = "Primary";
    longNotes.host = "127.0.0.1";
    longNotes.port = 1;
    longNotes.notes = std::string(65537, 'x');
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* named;
    };
    const Case cases[] = {
        {"project name", [&] { createProject(client, std::string(201, 'n')); }, "200 characters"},
        {"renamed project", [&] { renameProject(client, project.id, accented + "e"); }, "200 characters"},
        {"connection notes", [&] { createConnection(client, longNotes, project.id); }, "\"notes\""},
    };
    for (const auto& c : cases) {
        const APIError e = saveRejection(c.call);
        EXPECT_EQ(e.code, "bad_request") << c.what;
        EXPECT_NE(e.message.find(c.named), std::string::npos) << c.what << ": " << e.message;
    }
    EXPECT_EQ(projects(client).size(), 3u) << "nothing refused was kept";
}

TEST(StateSaves, AnExtremeIntervalIsRefusedAndTheEngineStartsAgain)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    NewSchedule extreme;
    extreme.planID = ready.plan.id;
    extreme.name = "Far away";
    extreme.cadence = "interval";
    for (const std::int64_t seconds : {std::int64_t{300000000000}, std::numeric_limits<std::int64_t>::max()}) {
        extreme.intervalSeconds = seconds;
        EXPECT_EQ(saveRejection([&] { createSchedule(client, ready.project.id, extreme); }).code, "bad_request") << seconds;
    }
    extreme.intervalSeconds = 366 * 86400;
    const DaemonSchedule longest = createSchedule(client, ready.project.id, extreme);

    ASSERT_EQ(engine.stop(), 0);
    ASSERT_TRUE(engine.start()) << engine.process().readAllStandardError().toStdString();
    const auto listed = schedules(client, ready.project.id);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].nextDueAt, longest.nextDueAt);
}

TEST(StateSaves, AnUnusableStateFileIsMovedAsideAndLeftoversOfCutSavesAreRemoved)
{
    struct Case {
        const char* file;
        const char* content;
    };
    const Case cases[] = {
        {"engine-state.json", R"({"projects": "not a list"})"},
        {"engine-state.db", "SQLite format 3, or so it says: not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EngineProcess engine;
        QDir().mkpath(QString::fromStdString(engine.stateDir()));
        const fs::path folder = engine.stateDir();
        std::ofstream(folder / c.file) << c.content;
        std::ofstream(folder / "engine-state.json.a1B2c3") << "half a save";

        ASSERT_TRUE(engine.start());
        const DaemonClient client(engine.socketPath());
        EXPECT_TRUE(projects(client).empty());
        EXPECT_FALSE(fs::exists(folder / "engine-state.json.a1B2c3")) << "a cut save's leftover stays";
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(std::string(c.file) + ".unreadable-", 0) == 0)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), c.content);

        createProject(client, "Fresh");
        ASSERT_EQ(engine.stop(), 0);
        const std::string said = engine.process().readAllStandardError().toStdString();
        // One line, in the shape the window's banner reads.
        const std::size_t kept = said.find("kept aside as " + aside[0].string());
        ASSERT_NE(kept, std::string::npos) << "the message says where the file went: " << said;
        const std::size_t line = said.rfind('\n', kept) == std::string::npos ? 0 : said.rfind('\n', kept) + 1;
        EXPECT_EQ(said.substr(line, 10), "pindreld: ") << said;
        EXPECT_NE(said.find("starting with an empty state", kept), std::string::npos) << said;
        EXPECT_NE(said.find("move it back"), std::string::npos) << said;
        ASSERT_TRUE(engine.start());
        ASSERT_EQ(projects(client).size(), 1u) << "the fresh state is kept";
    }
}

} // namespace
} // namespace pindrel::test
