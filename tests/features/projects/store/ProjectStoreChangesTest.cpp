// Selecting, creating, renaming, archiving and deleting projects through the store.
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests make one change through the store, then compare four things: the listed ids, the active
// project, the remembered id and the opens the fake engine received. SetUp() already causes one
// open of "a", so expected opens begin with it.
class ChangesTest : public StoreFixture {
protected:
    /// Three projects with "a" active and opened once.
    void SetUp() override
    {
        fake.setProjects({project("a", 30), project("b", 20), project("c", 10)});
        load();
        ASSERT_EQ(active(), "a");
        ASSERT_THAT(fake.opened(), ElementsAre("a"));
    }
    // Keeps the store's order, so ElementsAre checks the order of the list as well as what is in
    // it.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const auto& p : store->projects())
            out.push_back(p.id);
        return out;
    }
};

TEST_F(ChangesTest, SelectingTheActiveProjectSendsAndLoadsNothing)
{
    const auto before = fake.sent().size();
    // Choosing what is already active must not record a new open or reload the list.
    select("a");
    EXPECT_EQ(fake.sent().size(), before);
}

TEST_F(ChangesTest, SelectingAnotherProjectRemembersOpensThenReloads)
{
    const auto before = fake.sent().size();
    select("c");

    EXPECT_EQ(active(), "c");
    EXPECT_EQ(stored(), "c");
    const auto sent = fake.sent();
    // Exactly two requests may follow. With n sent before, the open is number n and the list n +
    // 1; the open must come first so that the reloaded list can carry the new opening time.
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_EQ(sent[before], "POST /v1/projects/c/open");
    EXPECT_EQ(sent[before + 1], "GET /v1/projects");
    EXPECT_THAT(fake.opened(), ElementsAre("a", "c"));
}

TEST_F(ChangesTest, CreateMakesTheNewProjectActiveWithOneOpen)
{
    QSignalSpy finished(store.get(), &ProjectStore::createFinished);
    EXPECT_TRUE(create("Billing"));

    EXPECT_EQ(active(), "new1");
    EXPECT_EQ(stored(), "new1");
    EXPECT_EQ(store->active()->name, "Billing");
    // One entry for "new1" means that the create and the reload after it did not each open the
    // project.
    EXPECT_THAT(fake.opened(), ElementsAre("a", "new1"));
    EXPECT_EQ(error(), std::nullopt);
    ASSERT_EQ(finished.count(), 1);
    // The signal's first argument tells whether the create was accepted.
    EXPECT_TRUE(finished.first().first().toBool());
}

// Uses the plain base fixture because it needs an engine without projects, so nothing is active or
// opened before the create.
TEST_F(StoreFixture, CreatingTheFirstProjectOpensItOnce)
{
    load();
    ASSERT_EQ(active(), std::nullopt);
    EXPECT_TRUE(create("First"));

    EXPECT_EQ(active(), "new1");
    EXPECT_EQ(stored(), "new1");
    EXPECT_THAT(fake.opened(), ElementsAre("new1"));
}

// One refused answer and the text the store must show for it. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct RefusalCase {
    const char* name;
    int status;
    std::string body;
    std::string shown;
};

// ChangesTest already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class RefusalTest : public ChangesTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusedCreateAnswersFalseAndShowsTheText)
{
    const auto& c = GetParam();
    fake.script("POST /v1/projects", c.status, c.body);
    // Taken before the create, because a refusal changes nothing on the engine and must not cause
    // a reload.
    const auto listsBefore = fake.count("GET /v1/projects");

    EXPECT_FALSE(create("Billing"));

    EXPECT_EQ(error(), c.shown);
    EXPECT_THAT(ids(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(active(), "a");
    EXPECT_EQ(fake.count("GET /v1/projects"), listsBefore);
}

// Covers a usable message, an empty one and a body that is not JSON. The last two fall back to the
// sentence with the status, such as HTTP 500 for "oops".
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusalTest,
    ::testing::Values(
        RefusalCase{"EngineMessage", 409, apiError("conflict", "A project named Billing already exists."),
                    "A project named Billing already exists."},
        RefusalCase{"EmptyMessage", 409, apiError("conflict", ""), "The sync engine refused the request (HTTP 409)."},
        RefusalCase{"NoErrorBody", 500, "oops", "The sync engine refused the request (HTTP 500)."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChangesTest, RefusedRenameArchiveAndDeleteKeepEverything)
{
    // Renaming and archiving are both a PUT on the same path, so this one refusal serves both
    // calls below.
    fake.script("PUT /v1/projects/a", 409, apiError("conflict", "Name taken."));
    fake.script("DELETE /v1/projects/a", 409, apiError("busy", "A run is active in this project."));

    EXPECT_FALSE(rename("a", "Other"));
    EXPECT_EQ(error(), "Name taken.");
    EXPECT_FALSE(archive("a", true));
    EXPECT_EQ(active(), "a");
    EXPECT_FALSE(remove("a"));
    EXPECT_EQ(error(), "A run is active in this project.");
    EXPECT_EQ(active(), "a");
    EXPECT_THAT(fake.opened(), ElementsAre("a"));
}

TEST_F(ChangesTest, RenameReloadsAndClearsAnEarlierError)
{
    fake.script("PUT /v1/projects/b", 409, apiError("conflict", "Name taken."));
    EXPECT_FALSE(rename("b", "Ledger"));
    ASSERT_TRUE(error());
    // The refusal is lifted, so the same rename now succeeds and has to clear the text left by the
    // first try.
    fake.unscript("PUT /v1/projects/b");

    EXPECT_TRUE(rename("b", "Ledger"));
    EXPECT_EQ(error(), std::nullopt);
    EXPECT_EQ(store->projects()[1].name, "Ledger");
    EXPECT_EQ(active(), "a");
    // The rename itself goes to /v1/projects/b, so the bare list path as the last request shows
    // that a reload followed.
    EXPECT_EQ(fake.engine.lastRequest().target, "/v1/projects");
}

TEST_F(ChangesTest, ArchivingTheActiveProjectOpensAnother)
{
    EXPECT_TRUE(archive("a", true));

    // "b" was opened at 20 and "c" at 10, so the more recent "b" takes over.
    EXPECT_EQ(active(), "b");
    EXPECT_EQ(stored(), "b");
    EXPECT_THAT(fake.opened(), ElementsAre("a", "b"));
    EXPECT_TRUE(store->projects()[0].isArchived());
}

TEST_F(ChangesTest, ArchivingAnotherOrBringingBackLeavesTheActiveProject)
{
    // Catches a mark that moves away and back again, which comparing the active id at the end
    // would miss.
    QSignalSpy activeChanged(store.get(), &ProjectStore::activeIDChanged);
    EXPECT_TRUE(archive("c", true));
    EXPECT_TRUE(archive("c", false));

    EXPECT_EQ(active(), "a");
    EXPECT_EQ(activeChanged.count(), 0);
    EXPECT_THAT(fake.opened(), ElementsAre("a"));
    EXPECT_FALSE(store->projects()[2].isArchived());
}

TEST_F(ChangesTest, DeletingTheActiveProjectOpensAnother)
{
    EXPECT_TRUE(remove("a"));

    EXPECT_THAT(ids(), ElementsAre("b", "c"));
    // The choice follows the same rule as archiving: the most recently opened project left is
    // opened and remembered.
    EXPECT_EQ(active(), "b");
    EXPECT_EQ(stored(), "b");
    EXPECT_THAT(fake.opened(), ElementsAre("a", "b"));
}

TEST_F(ChangesTest, DeletingAnotherProjectChangesOnlyTheList)
{
    EXPECT_TRUE(remove("c"));

    EXPECT_THAT(ids(), ElementsAre("a", "b"));
    EXPECT_EQ(active(), "a");
    EXPECT_EQ(stored(), "a");
    EXPECT_THAT(fake.opened(), ElementsAre("a"));
}

TEST_F(ChangesTest, DeletingTheLastSelectableProjectLeavesNoneActive)
{
    // With "b" and "c" archived, "a" is the last one that can be selected, so deleting it leaves
    // nothing to move to.
    EXPECT_TRUE(archive("b", true));
    EXPECT_TRUE(archive("c", true));
    EXPECT_TRUE(remove("a"));

    EXPECT_EQ(active(), std::nullopt);
    EXPECT_EQ(stored(), "a"); // a result of none writes nothing
    EXPECT_THAT(fake.opened(), ElementsAre("a"));
}

// The change itself was accepted, so the answer is true; the reload's failure stays on screen.
TEST_F(ChangesTest, FailedReloadAfterAcceptedChangeIsShown)
{
    // The change is still accepted and only the list request after it fails, which separates the
    // answer to the change from the outcome of the reload.
    fake.failListingAfterChange("The engine's store is locked.");
    QSignalSpy listChanged(store.get(), &ProjectStore::projectsChanged);

    EXPECT_TRUE(rename("b", "Ledger"));
    EXPECT_EQ(error(), "The engine's store is locked.");
    // A failed reload keeps the list as it was, so the views are not told to redraw.
    EXPECT_EQ(listChanged.count(), 0);

    EXPECT_TRUE(remove("a"));
    EXPECT_EQ(error(), "The engine's store is locked.");
    EXPECT_EQ(active(), std::nullopt); // given up before the reload, as the engine no longer has it
    // The loading flag must go off after a failed reload too, or a screen would wait forever.
    EXPECT_FALSE(store->loading());
}

// The second load brings the same list as the first, so list, error and active project stay silent
// and only the loading flag changes.
TEST_F(ChangesTest, ObservedFieldsNotifyOnlyOnChange)
{
    QSignalSpy list(store.get(), &ProjectStore::projectsChanged);
    QSignalSpy err(store.get(), &ProjectStore::errorChanged);
    QSignalSpy act(store.get(), &ProjectStore::activeIDChanged);
    QSignalSpy loading(store.get(), &ProjectStore::loadingChanged);
    load();

    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(err.count(), 0);
    EXPECT_EQ(act.count(), 0);
    EXPECT_EQ(loading.count(), 2); // on, then off
}

} // namespace
} // namespace pindrel::test
