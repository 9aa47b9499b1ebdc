// The project switcher: what its control and list show for the store's state, switching, and the
// new-project sheet it opens, Cancel during a create included.
#include "features/projects/switcher/ProjectSwitcherModel.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;

// Adds a switcher model to the store fixture. It has no store at first; each test attaches one,
// before or after the first load as the case needs.
class SwitcherTest : public StoreFixture {
protected:
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (const auto& p : switcher.rows()->rows())
            out.push_back(p.id);
        return out;
    }
    bool rowActive(int row) const
    {
        return switcher.rows()->data(switcher.rows()->index(row), ProjectRows::IsActiveRole).toBool();
    }
    // Joins title, caption and list note so that one comparison checks all three together. An
    // ending such as "|ACTIVE|" means that the note is empty.
    QString shown() const { return switcher.title() + u'|' + switcher.caption() + u'|' + switcher.listNote(); }

    // Being a member of the derived class, it is destroyed before the fixture's store that it was
    // attached to.
    ProjectSwitcherModel switcher;
};

TEST_F(SwitcherTest, ControlAndListFollowTheStore)
{
    switcher.setStore(store.get());
    // Watches the row model through all the changes below and aborts the test if its signals and
    // its rows disagree.
    QAbstractItemModelTester tester(switcher.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(shown(), QStringLiteral("No projects|NO PROJECT|No projects yet."));

    // Every project archived: nothing to switch to, yet the store holds projects.
    fake.setProjects({project("a", 10, "archived")});
    // Called directly instead of through the load() helper, which would return only after the
    // loading state had passed.
    store->load();
    EXPECT_EQ(shown(), QStringLiteral("Loading\u2026|NO PROJECT|Loading\u2026"));
    ASSERT_TRUE(waitUntil([&] { return !store->loading(); }));
    // The title tells this case from an empty store, "Select a project" against "No projects",
    // while the list note is the same for both.
    EXPECT_EQ(shown(), QStringLiteral("Select a project|NO PROJECT|No projects yet."));
    EXPECT_TRUE(listed().empty());

    // With a archived and neither b nor c ever opened, b becomes active as the first selectable
    // project. Its name comes back in full, so any shortening is left to the view.
    auto b = project("b");
    b.name = "A very long project name that the sidebar cannot show whole";
    b.connections = 3;
    b.plans = 12000;
    fake.setProjects({project("a", 10, "archived"), b, project("c")});
    load();
    EXPECT_EQ(shown(), QString::fromStdString(b.name) + QStringLiteral("|ACTIVE|"));
    EXPECT_THAT(listed(), ElementsAre("b", "c"));
    EXPECT_TRUE(rowActive(0));
    EXPECT_FALSE(rowActive(1));
    EXPECT_EQ(switcher.rows()->data(switcher.rows()->index(0), ProjectRows::CountsRole).toString(),
              QStringLiteral("3 connections \u00b7 12000 plans"));

    // No line shows during a reload once projects are listed.
    store->load();
    EXPECT_EQ(switcher.listNote(), QString());
    ASSERT_TRUE(waitUntil([&] { return !store->loading(); }));
}

TEST_F(SwitcherTest, ChoosingAProjectClosesTheListAndSwitches)
{
    // The later open time, 30, makes a the active project, so choosing b is a real switch.
    fake.setProjects({project("a", 30), project("b", 20)});
    load();
    switcher.setStore(store.get());

    // choose() returns before the switch is done, so the test waits for this signal.
    QSignalSpy selected(store.get(), &ProjectStore::selectFinished);
    switcher.toggleList();
    ASSERT_TRUE(switcher.showingList());
    switcher.choose(QStringLiteral("b"));
    EXPECT_FALSE(switcher.showingList());
    ASSERT_TRUE(waitUntil([&] { return selected.count() == 1; }));
    EXPECT_EQ(switcher.title(), QStringLiteral("Project b"));
    EXPECT_FALSE(rowActive(0));
    EXPECT_TRUE(rowActive(1));

    // The active project's row only closes the list.
    const auto sent = fake.sent().size();
    switcher.toggleList();
    switcher.choose(QStringLiteral("b"));
    EXPECT_FALSE(switcher.showingList());
    // Gives a request queued by mistake one turn to go out before the counts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.sent().size(), sent);
}

TEST_F(SwitcherTest, ManageClosesTheListAndAsksForTheScreen)
{
    switcher.setStore(store.get());
    // The model only emits the request; showing the screen is left to whoever listens.
    QSignalSpy manage(&switcher, &ProjectSwitcherModel::manageRequested);
    switcher.toggleList();
    switcher.manage();
    EXPECT_FALSE(switcher.showingList());
    EXPECT_EQ(manage.count(), 1);
}

TEST_F(SwitcherTest, NewProjectOpensAnEmptySheetEveryTime)
{
    switcher.setStore(store.get());
    switcher.toggleList();
    switcher.newProject();
    EXPECT_FALSE(switcher.showingList());
    ASSERT_TRUE(switcher.sheet());
    // Leaves text behind, so that a second sheet reusing the first one's state would show it.
    switcher.sheet()->setName(QStringLiteral("Half typed"));
    switcher.sheet()->cancel();
    EXPECT_EQ(switcher.sheet(), nullptr);

    switcher.newProject();
    ASSERT_TRUE(switcher.sheet());
    EXPECT_EQ(switcher.sheet()->name(), QString());
    EXPECT_EQ(switcher.sheet()->failure(), std::nullopt);
}

TEST_F(SwitcherTest, SuccessfulCreateClosesTheSheetAndShowsTheNewProject)
{
    fake.setProjects({project("a", 30)});
    load();
    switcher.setStore(store.get());
    switcher.newProject();
    switcher.sheet()->setName(QStringLiteral("Billing"));
    switcher.sheet()->submit();
    // Nothing here calls cancel(), so only the successful create can make the sheet disappear.
    ASSERT_TRUE(waitUntil([&] { return switcher.sheet() == nullptr; }));
    // The engine lists a with an open time and the new project without one, so the title shows
    // that the create selected its project and did not leave the choice to the load rules.
    EXPECT_EQ(switcher.title(), QStringLiteral("Billing"));
    EXPECT_EQ(switcher.caption(), QStringLiteral("ACTIVE"));
}

TEST_F(SwitcherTest, CancelDuringACreateClosesTheSheetWhileTheCreateCompletes)
{
    fake.setProjects({project("a", 30)});
    load();
    switcher.setStore(store.get());
    switcher.newProject();
    ProjectNameSheet* first = switcher.sheet();
    first->setName(QStringLiteral("Billing"));
    // Submit and cancel run without an event loop turn between them, so the create cannot have
    // finished on this thread when the sheet closes. The pointer is not used after the cancel.
    first->submit();
    first->cancel();
    EXPECT_EQ(switcher.sheet(), nullptr);

    // A sheet opened meanwhile is not closed by the first create's late success.
    switcher.newProject();
    ProjectNameSheet* second = switcher.sheet();
    // Waits for the end of the reload as well as the new active id, so the checks below see the
    // final state and not a step on the way.
    ASSERT_TRUE(waitUntil([&] { return active() == "new1" && !store->loading(); }));
    // The same pointer as before shows that the second sheet was neither closed nor replaced.
    EXPECT_EQ(switcher.sheet(), second);
    EXPECT_FALSE(second->busy());
    EXPECT_EQ(stored(), "new1");
    // One request in all: cancelling neither withdrew the create nor caused another.
    EXPECT_EQ(fake.count("POST /v1/projects"), 1);
    EXPECT_EQ(switcher.title(), QStringLiteral("Billing"));
}

} // namespace
} // namespace pindrel::test
