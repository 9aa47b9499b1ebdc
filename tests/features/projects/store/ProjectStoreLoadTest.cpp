// How a load picks the active project, what it remembers and when it tells the engine.
#include "client/core/EngineWorkInFlight.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the rule table. An empty optional means something in each field: for storedBefore the
// settings key is never written, for active the load picks nothing, for storedAfter the key must
// still be absent.
struct ResolutionCase {
    const char* name;
    std::vector<DaemonProject> projects;
    std::optional<std::string> storedBefore;
    std::optional<std::string> active;
    std::optional<std::string> storedAfter;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the case name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ResolutionCase& c) { return os << c.name; }

class ResolutionTest : public StoreFixture, public ::testing::WithParamInterface<ResolutionCase> {};

// Runs one row from a store that has never loaded, so the pick comes from the project list and the
// stored id alone.
TEST_P(ResolutionTest, FirstLoadPicksStoresAndOpens)
{
    const auto& c = GetParam();
    fake.setProjects(c.projects);
    // Written only when the row has a value, which keeps "no key" apart from "an empty id". The
    // fixture has built the store by now, so the rows rely on the setting being read during the
    // load, not at construction.
    if (c.storedBefore)
        storedDefault(*c.storedBefore);

    load();

    EXPECT_EQ(active(), c.active);
    EXPECT_EQ(stored(), c.storedAfter);
    EXPECT_EQ(error(), std::nullopt);
    EXPECT_FALSE(store->loading());
    // The store starts with none active, so a pick is one open call; no pick sends none.
    if (c.active)
        EXPECT_THAT(fake.opened(), ElementsAre(*c.active));
    else
        EXPECT_THAT(fake.opened(), IsEmpty());
}

// The rows pin an order of preference: the stored id if selectable, then the latest opened
// selectable project, then the first selectable one. With a at 10, an archived b at 90 and c at
// 20, b drops out despite its time and c wins. Equal times follow list order, so b listed before a
// wins although a sorts first. When nothing can be picked, a stored "a" stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Rules, ResolutionTest,
    ::testing::Values(
        ResolutionCase{"StoredDefaultIsSelectable", {project("a", 30), project("b", 10)}, "b", "b", "b"},
        ResolutionCase{"LatestOpenedWins", {project("a", 10), project("b", 30), project("c", 20)}, std::nullopt, "b", "b"},
        ResolutionCase{"StoredDefaultArchivedFallsToLatestOpened",
                       {project("a", 10), project("b", 90, "archived"), project("c", 20)}, "b", "c", "c"},
        ResolutionCase{"StoredDefaultDeletedFallsToLatestOpened", {project("a", 10), project("c", 20)}, "gone", "c", "c"},
        ResolutionCase{"EqualTimesGoToTheEarlierProject", {project("x"), project("b", 20), project("a", 20)}, std::nullopt, "b", "b"},
        ResolutionCase{"ArchivedProjectsTakeNoPartInLatestOpened",
                       {project("a", 10), project("z", 99, "archived")}, std::nullopt, "a", "a"},
        ResolutionCase{"NeverOpenedFallsToFirstSelectable",
                       {project("z", std::nullopt, "archived"), project("a"), project("b")}, std::nullopt, "a", "a"},
        ResolutionCase{"EveryProjectArchivedLeavesDefault",
                       {project("a", 10, "archived"), project("b", 20, "archived")}, "a", std::nullopt, "a"},
        ResolutionCase{"NoProjectsLeavesDefault", {}, "a", std::nullopt, "a"},
        ResolutionCase{"NoProjectsNoDefault", {}, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// A reload must keep the current project while it is selectable, and must not write the setting or
// send an open call for it.
TEST_F(StoreFixture, SelectableActiveProjectStaysAndIsNotOpenedAgain)
{
    fake.setProjects({project("a", 10), project("b", 30)});
    load();
    ASSERT_EQ(active(), "b");

    // Another stored id and a later time elsewhere do not move a selectable active project.
    storedDefault("a");
    // Both rules of a first load now point to a: it is the stored id and 99 is later than 30. Only
    // the preference for the current active project can keep b.
    fake.setProjects({project("a", 99), project("b", 30)});
    // Created after the first load, so the change from none to b is not counted.
    QSignalSpy activeChanged(store.get(), &ProjectStore::activeIDChanged);
    load();

    EXPECT_EQ(active(), "b");
    EXPECT_EQ(stored(), "a");
    EXPECT_EQ(activeChanged.count(), 0);
    // The log covers both loads, so the single entry is the open call of the first one.
    EXPECT_THAT(fake.opened(), ElementsAre("b"));
    EXPECT_EQ(fake.count("GET /v1/projects"), 2);
}

TEST_F(StoreFixture, DerivedActiveAndSelectable)
{
    // No project has an open time and b is archived, which leaves list order to decide between a
    // and c.
    fake.setProjects({project("a"), project("b", std::nullopt, "archived"), project("c")});
    select("b"); // an archived id can be selected; the reload then replaces it

    EXPECT_EQ(active(), "a");
    ASSERT_TRUE(store->active());
    EXPECT_EQ(store->active()->id, "a");
    std::vector<std::string> ids;
    for (const auto& p : store->selectable())
        ids.push_back(p.id);
    EXPECT_THAT(ids, ElementsAre("a", "c"));
}

// A refused reload must leave the earlier list and the active project usable, with only the error
// changing.
TEST_F(StoreFixture, FailedLoadKeepsListAndActiveAndShowsTheEngineText)
{
    fake.setProjects({project("a"), project("b")});
    load();
    ASSERT_EQ(active(), "a");

    // Only the message part of this body is expected in error(); the code "busy" does not appear
    // there.
    fake.script("GET /v1/projects", 503, apiError("busy", "The engine is migrating its store."));
    QSignalSpy listChanged(store.get(), &ProjectStore::projectsChanged);
    load();

    EXPECT_EQ(error(), "The engine is migrating its store.");
    EXPECT_EQ(store->projects().size(), 2u);
    EXPECT_EQ(active(), "a");
    EXPECT_EQ(listChanged.count(), 0);
    EXPECT_FALSE(store->loading());
    // Still the one open call from the first load: a failed load sends none.
    EXPECT_THAT(fake.opened(), ElementsAre("a"));

    // The next successful load clears it.
    fake.unscript("GET /v1/projects");
    load();
    EXPECT_EQ(error(), std::nullopt);
}

TEST_F(StoreFixture, UnreachableEngineAtLaunchSetsErrorAndWritesNothing)
{
    // The new store talks to a socket path in the temporary directory where nothing listens. It
    // shares the fixture's settings object, so stored() would still see anything it wrote.
    store = std::make_unique<ProjectStore>(DaemonClient(dir.filePath(QStringLiteral("none.sock")).toStdString()), settings);
    load();

    ASSERT_TRUE(error());
    // Only the prefix is pinned, since the text after the bracket is left free.
    EXPECT_THAT(*error(), ::testing::StartsWith("unreachable("));
    EXPECT_EQ(active(), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(StoreFixture, OverlappingLoadsBothFinishAndLoadingEndsWithTheFirst)
{
    fake.setProjects({project("a")});
    // Atomic because the handler counts on the engine's thread while the test thread polls the
    // value.
    std::atomic<int> lists = 0;
    // This handler takes every request in place of the route table, so it must also answer the
    // open call that follows the pick; the 204 at its end does that.
    fake.engine.setHandler([&](const ReceivedRequest& r) {
        if (r.method == "GET" && r.target == "/v1/projects") {
            // The first list answers late, the second at once.
            const auto delay = std::chrono::milliseconds(++lists == 1 ? 400 : 0);
            return ScriptedReply{FakeEngine::reply(200, R"({"projects":[)" + project("a").toJson().dump() + "]}"),
                                 AfterReply::Close, true, delay};
        }
        return ScriptedReply{FakeEngine::reply(204, "")};
    });

    int finished = 0;
    // Starts as true so that the check below fails unless the second load's callback really stored
    // false.
    bool loadingAfterFirst = true;
    store->load([&] { ++finished; });
    // The second load may start only after the first request has been counted. Otherwise the two
    // could arrive in either order and the 400 ms delay could land on the wrong one.
    ASSERT_TRUE(waitUntil([&] { return lists == 1; }));
    store->load([&] {
        ++finished;
        loadingAfterFirst = store->loading();
    });
    EXPECT_TRUE(store->loading());
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));

    EXPECT_FALSE(loadingAfterFirst);
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(active(), "a");
}

TEST_F(StoreFixture, ResultsForADestroyedStoreAreDropped)
{
    // Applied, this reply would pick "a" and remember it.
    const std::string list = R"({"projects":[)" + project("a").toJson().dump() + "]}";
    // The 200 ms delay leaves time to destroy the store while its request is still under way.
    fake.script("GET /v1/projects", ScriptedReply{FakeEngine::reply(200, list), AfterReply::Close, true, std::chrono::milliseconds(200)});
    store->load();
    store.reset();
    // Let the reply arrive and its work end; nothing may touch the gone store.
    ASSERT_TRUE(waitUntil([] { return enginework::jobsInFlight() == 0; }));
    // Finished work may have posted its result to this thread, so one turn of the event loop gives
    // a late delivery its chance before the check.
    QCoreApplication::processEvents();
    // The settings object outlives the store, so a write made by the dropped reply would be
    // visible here.
    EXPECT_EQ(stored(), std::nullopt);
}

} // namespace
} // namespace pindrel::test
