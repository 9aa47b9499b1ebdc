// The projects screen: what each row shows and offers, the delete rules with their confirmation, row
// clicks, archiving the active project, and the rename sheet.
#include "design/theme/StatusRole.h"
#include "features/projects/screen/ProjectsScreenModel.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

// Adds the three counts to a plain project. Connections and plans decide whether a row may be
// deleted, while runs are only shown.
DaemonProject counted(std::string id, std::optional<int> openedAt, std::string status, int connections, int plans, int runs)
{
    auto p = project(std::move(id), openedAt, std::move(status));
    p.connections = connections;
    p.plans = plans;
    p.runs = runs;
    return p;
}

// The screen model sits on a real store that talks to a fake engine. Tests act on the screen, wait
// for the store's signal or state, then read the rows back through cell() and the requests from
// the fake.
class ScreenTest : public StoreFixture {
protected:
    // The four projects cover the cases the tests need: "a" was opened last and becomes active,
    // "b" is archived, "c" was never opened and has an empty status, and "d" is the next most
    // recently opened one.
    void SetUp() override
    {
        fake.setProjects({counted("a", 30, "active", 2, 1, 5), counted("b", 20, "archived", 0, 0, 0),
                          counted("c", std::nullopt, "", 0, 0, 3), counted("d", 10, "active", 1, 0, 0)});
        screen.setStore(store.get());
        // Both conditions are needed: a store that is not loading might simply not have started,
        // and the active project shows that the list has arrived.
        ASSERT_TRUE(waitUntil([&] { return !store->loading() && active() == "a"; }));
    }
    // Looks the row up by id, so tests do not depend on the row order. An unknown id gives an
    // invalid QVariant, which reads as false, 0 or empty text.
    QVariant cell(const std::string& id, int role) const
    {
        const auto& rows = screen.rows()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id)
                return screen.rows()->data(screen.rows()->index(static_cast<int>(i)), role);
        return {};
    }

    ProjectsScreenModel screen;
};

TEST_F(ScreenTest, RowsShowCountsStatusAndTheDeleteRule)
{
    // Watches the model while the cells are read and aborts the test program if the model breaks
    // Qt's rules for item models.
    QAbstractItemModelTester tester(screen.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Row {
        std::string id;
        bool active;
        const char* status;
        StatusRole pill;
        bool canDelete;
        const char* help;
        const char* connections;
        const char* runs;
    };
    // Either kind is enough to block deletion: "a" holds connections and a plan, "d" a single
    // connection and no plan.
    const char* holds = "Holds connections or plans \u2014 archive it instead";
    const Row rows[] = {
        {"a", true, "Active", StatusRole::info, false, holds, "2", "5"},
        {"b", false, "Archived", StatusRole::neutral, true, "Delete", "0", "0"},
        // An empty status reads "Active"; runs never block deletion.
        {"c", false, "Active", StatusRole::info, true, "Delete", "0", "3"},
        {"d", false, "Active", StatusRole::info, false, holds, "1", "0"},
    };
    ASSERT_EQ(screen.rows()->count(), 4);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(cell(r.id, ProjectRows::IsActiveRole).toBool(), r.active);
        EXPECT_EQ(cell(r.id, ProjectRows::StatusTextRole).toString(), QString::fromUtf8(r.status));
        EXPECT_EQ(cell(r.id, ProjectRows::StatusToneRole).toInt(), static_cast<int>(r.pill));
        EXPECT_EQ(cell(r.id, ProjectRows::CanDeleteRole).toBool(), r.canDelete);
        EXPECT_EQ(cell(r.id, ProjectRows::DeleteHelpRole).toString(), QString::fromUtf8(r.help));
        EXPECT_EQ(cell(r.id, ProjectRows::ConnectionsRole).toString(), QString::fromUtf8(r.connections));
        EXPECT_EQ(cell(r.id, ProjectRows::RunsRole).toString(), QString::fromUtf8(r.runs));
    }
    EXPECT_EQ(screen.columns().size(), 5);
}

TEST_F(ScreenTest, EmptyListLineShowsOnlyWithoutProjects)
{
    EXPECT_EQ(screen.emptyNote(), QString());
    // The reload has only been started here and no events have run, so the next check sees the
    // screen in the middle of loading with its old rows still listed.
    screen.refresh();
    EXPECT_EQ(screen.emptyNote(), QString()) << "no line during a reload of a listed table";
    ASSERT_TRUE(waitUntil([&] { return !store->loading(); }));

    fake.setProjects({});
    // A second screen and store are used because the first ones already hold rows, and the loading
    // line belongs to a list that has never been filled.
    ProjectsScreenModel fresh;
    auto empty = std::make_unique<ProjectStore>(fake.client(), settings);
    fresh.setStore(empty.get());
    EXPECT_EQ(fresh.emptyNote(), QStringLiteral("Loading\u2026"));
    ASSERT_TRUE(waitUntil([&] { return !empty->loading(); }));
    EXPECT_EQ(fresh.emptyNote(), QStringLiteral("No projects yet."));
}

TEST_F(ScreenTest, RowClicksSwitchOnlyToAnotherSelectableProject)
{
    // Requests are counted before and after. Events are processed in between, so a request that
    // was merely queued would still show up.
    const auto before = fake.sent().size();
    screen.activate(QStringLiteral("b")); // archived
    screen.activate(QStringLiteral("a")); // already active
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.sent().size(), before);

    QSignalSpy selected(store.get(), &ProjectStore::selectFinished);
    // "c" has never been opened, yet it can be chosen; only archived projects and the active one
    // ignore the click.
    screen.activate(QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return selected.count() == 1; }));
    EXPECT_EQ(active(), "c");
    EXPECT_TRUE(cell("c", ProjectRows::IsActiveRole).toBool());
    EXPECT_FALSE(cell("a", ProjectRows::IsActiveRole).toBool());
}

TEST_F(ScreenTest, DeleteAsksFirstAndOnlyForAnEmptyProject)
{
    // "a" holds connections and a plan, so the question must not even appear.
    screen.askDelete(QStringLiteral("a"));
    EXPECT_FALSE(screen.confirmingDelete());

    screen.askDelete(QStringLiteral("b"));
    ASSERT_TRUE(screen.confirmingDelete());
    EXPECT_EQ(screen.deleteTitle(), QStringLiteral("Delete Project b?"));
    screen.cancelDelete();
    EXPECT_FALSE(screen.confirmingDelete());
    QCoreApplication::processEvents();
    // Checked after events have run, so a delete sent late in spite of the cancel would be
    // counted.
    EXPECT_EQ(fake.count("DELETE /v1/projects/b"), 0);

    QSignalSpy removed(store.get(), &ProjectStore::removeFinished);
    // "c" has three runs but no connections or plans, so it counts as empty for this rule.
    screen.askDelete(QStringLiteral("c"));
    screen.confirmDelete();
    // The question closes at once on confirming, before the engine has answered.
    EXPECT_FALSE(screen.confirmingDelete());
    ASSERT_TRUE(waitUntil([&] { return removed.count() == 1; }));
    EXPECT_EQ(fake.count("DELETE /v1/projects/c"), 1);
    EXPECT_EQ(screen.rows()->count(), 3);
    EXPECT_EQ(active(), "a");
}

TEST_F(ScreenTest, ArchivingTheActiveProjectMovesTheMarkAndBringingBackKeepsIt)
{
    QSignalSpy archived(store.get(), &ProjectStore::setArchivedFinished);
    screen.archive(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return archived.count() == 1; }));
    // "d" is the only candidate with an opening time: "b" is archived and "c" was never opened.
    EXPECT_EQ(active(), "d");
    EXPECT_EQ(cell("a", ProjectRows::StatusTextRole).toString(), QStringLiteral("Archived"));
    EXPECT_TRUE(cell("a", ProjectRows::IsArchivedRole).toBool());
    EXPECT_FALSE(cell("a", ProjectRows::IsActiveRole).toBool());
    EXPECT_TRUE(cell("d", ProjectRows::IsActiveRole).toBool());

    // Bringing "a" back makes it selectable again but must not return the mark to it. The spy
    // keeps counting from the archive, so the second answer makes two.
    screen.bringBack(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return archived.count() == 2; }));
    EXPECT_FALSE(cell("a", ProjectRows::IsArchivedRole).toBool());
    EXPECT_EQ(active(), "d");
}

TEST_F(ScreenTest, RenameStartsFromTheCurrentNameAndSendsItTrimmed)
{
    screen.rename(QStringLiteral("a"));
    ProjectNameSheet* sheet = screen.renameSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), QStringLiteral("Project a"));
    sheet->setName(QStringLiteral("\t Ledger  "));
    sheet->submit();
    // An accepted rename takes the sheet away, so the sheet pointer must not be used after this
    // wait.
    ASSERT_TRUE(waitUntil([&] { return screen.renameSheet() == nullptr; }));
    std::string sentBody;
    // Keeps the body of the last PUT. The typed "\t Ledger  " must arrive as "Ledger", trimmed
    // before it is sent.
    for (const auto& r : fake.engine.requests())
        if (r.method == "PUT")
            sentBody = r.body;
    EXPECT_EQ(sentBody, R"({"name":"Ledger"})");
    EXPECT_EQ(cell("a", ProjectRows::NameRole).toString(), QStringLiteral("Ledger"));
}

TEST_F(ScreenTest, RefusedRenameShowsTheEngineTextInTheSheetAndTheScreen)
{
    fake.script("PUT /v1/projects/a", 409, apiError("conflict", "Another project is named Ledger."));
    screen.rename(QStringLiteral("a"));
    ProjectNameSheet* sheet = screen.renameSheet();
    sheet->setName(QStringLiteral("Ledger"));
    sheet->submit();
    // Waits for the sheet to stop being busy, not for it to go away, because a refused rename
    // leaves it open.
    ASSERT_TRUE(waitUntil([&] { return !sheet->busy(); }));

    EXPECT_EQ(screen.renameSheet(), sheet);
    EXPECT_EQ(sheet->failure(), QStringLiteral("Another project is named Ledger."));
    EXPECT_EQ(screen.error(), QStringLiteral("Another project is named Ledger."));
    // The same name can be sent again, for instance after the other project has been renamed.
    EXPECT_TRUE(sheet->canSubmit());
}

} // namespace
} // namespace pindrel::test
