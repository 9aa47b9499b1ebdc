// The root model: hand-overs between screens, pending ids cleared when their screen goes away, screens
// rebuilt on a project switch, the reload when the engine comes up, and the support request.
#include "features/shell/root/RootModel.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// load() only counts its calls. It brings no project and emits nothing, so a test decides through
// setActive() what the root model sees.
class FakeProjects : public ProjectSource {
public:
    std::optional<QString> activeID() const override { return active; }
    bool loading() const override { return false; }
    void load() override { ++loads; }
    // The id is stored before the signal goes out, because listeners read activeID() while
    // handling it. It is emitted even when the id is the same as before.
    void setActive(std::optional<QString> id)
    {
        active = std::move(id);
        emit changed();
    }
    std::optional<QString> active;
    int loads = 0;
};

// The root model takes a pointer to projects and a callback that writes to opened, so both are
// declared above it. The project is set after the model is built and reaches it as a change.
struct RootFixture : ::testing::Test {
    FakeProjects projects;
    std::vector<QUrl> opened;
    RootModel root{&projects, QStringLiteral("v1.0"), [this](const QUrl& url) { opened.push_back(url); }};
    RootFixture() { projects.setActive(QStringLiteral("p1")); }
};

// Gives an absent id a visible word, so that a failed comparison tells it apart from an empty id.
QString str(const std::optional<QString>& v) { return v.value_or(QStringLiteral("<none>")); }

} // namespace

TEST_F(RootFixture, StartsOnTheOverviewOfTheActiveProject)
{
    EXPECT_EQ(root.selection(), "overview");
    EXPECT_EQ(root.screen(), "overview");
    EXPECT_EQ(root.screenProject(), "p1");
    EXPECT_EQ(root.screenTitle(), "Overview");
}

TEST_F(RootFixture, ScheduleRunsAreRoutedByKind)
{
    root.setSelection("schedules");
    root.openRun("repair", "rep-1", "plan-1");
    EXPECT_EQ(root.selection(), "reconciliations");
    EXPECT_EQ(str(root.handedOver("reconciliations")), "rep-1");
    EXPECT_EQ(root.screenOpening().toString(), "rep-1");

    root.setSelection("schedules"); // the reconcile screen goes away and forgets its run
    EXPECT_EQ(str(root.handedOver("reconciliations")), "<none>");
    root.openRun("cdc", "run-9", "plan-1");
    EXPECT_EQ(root.selection(), "cdc");
    EXPECT_EQ(str(root.handedOver("cdc")), "plan-1"); // the plan, not the run

    root.setSelection("schedules");
    // The plan id may be empty here, because a comparison is handed over by its run id. Only
    // change capture uses the plan.
    root.openRun("compare", "cmp-3", ""); // "View comparison" after "Run Now"
    EXPECT_EQ(root.selection(), "compare");
    EXPECT_EQ(str(root.handedOver("compare")), "cmp-3");

    root.setSelection("schedules");
    root.openRun("snapshot", "snap-4", "plan-1");
    EXPECT_EQ(root.selection(), "snapshots");
    EXPECT_EQ(str(root.handedOver("snapshots")), "snap-4");

    root.setSelection("schedules");
    // Created after the selection has changed, since leaving the snapshots screen clears its id
    // and may signal too. What is counted belongs to the unknown kind alone, which must change
    // nothing.
    QSignalSpy pending(&root, &RootModel::pendingChanged);
    root.openRun("vacuum", "x", "y");
    EXPECT_EQ(root.selection(), "schedules");
    EXPECT_EQ(pending.count(), 0);
}

TEST_F(RootFixture, AHandOverBuildsTheTargetOnceWithItsId)
{
    root.setSelection("cdc");
    QList<QVariant> openings;
    // Reads the id inside the signal, as a view being built would. One entry holding the id proves
    // that it was set before the screen changed and that the screen was not built first without
    // it.
    QObject::connect(&root, &RootModel::screenChanged, [&] { openings << root.screenOpening(); });
    root.openSnapshot("snap-1");
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(openings.first().toString(), "snap-1");

    root.setSelection("compare");
    root.openRepair("rep-2");
    EXPECT_EQ(root.selection(), "reconciliations");
    EXPECT_EQ(root.screenOpening().toString(), "rep-2");
    EXPECT_EQ(str(root.handedOver("snapshots")), "<none>"); // cleared when the snapshots screen went away
}

TEST_F(RootFixture, GoAcceptsAnyKey)
{
    root.go("compare");
    EXPECT_EQ(root.screen(), "compare");
    // An unknown key is not refused: the placeholder screen is shown with the key itself as its
    // title.
    root.go("nowhere");
    EXPECT_EQ(root.screen(), "notBuiltYet");
    EXPECT_EQ(root.screenTitle(), "nowhere");
    root.manageProjects();
    EXPECT_EQ(root.selection(), "projects");
}

TEST_F(RootFixture, AProjectSwitchRebuildsOnlyProjectScreens)
{
    struct Case { const char* selection; bool rebuilt; };
    // A key the model does not know counts as a project screen and is rebuilt; the three screens
    // that do not depend on a project keep their generation.
    const Case cases[] = {{"overview", true},   {"compare", true},     {"unknown", true},
                          {"projects", false},  {"appearance", false}, {"preferences", false}};
    int n = 0;
    for (const auto& c : cases) {
        root.setSelection(c.selection);
        // Read after the selection is made, as selecting a screen may itself raise the generation.
        const int before = root.screenGeneration();
        // The first round gives p2 and the sixth p7, so every round switches to a project that was
        // not active before.
        projects.setActive(QStringLiteral("p%1").arg(++n + 1));
        EXPECT_EQ(root.screenGeneration() != before, c.rebuilt) << c.selection;
    }
}

TEST_F(RootFixture, SwitchingProjectOnCompareForgetsItsComparison)
{
    root.setSelection("schedules");
    root.openRun("compare", "cmp-1", "");
    const int before = root.screenGeneration();
    projects.setActive(QStringLiteral("p2"));
    EXPECT_GT(root.screenGeneration(), before);
    EXPECT_EQ(root.screen(), "compare");
    EXPECT_EQ(root.screenProject(), "p2");
    // The id belongs to a comparison of the old project. The compare screen stays selected but
    // must open empty for the new one.
    EXPECT_EQ(str(root.handedOver("compare")), "<none>");
    EXPECT_FALSE(root.screenOpening().isValid());
}

TEST_F(RootFixture, WithoutAProjectOnlyTheUnscopedScreensShow)
{
    // Screens that do not depend on a project still show and get the name "default" in place of an
    // id. Other screens give way to the noProject screen, although the selection is kept.
    projects.setActive(std::nullopt);
    root.setSelection("preferences");
    EXPECT_EQ(root.screenProject(), "default");
    root.setSelection("compare");
    EXPECT_EQ(root.screen(), "noProject");
    // A pending id stays until its screen was really shown and went away.
    root.openRepair("rep-1");
    EXPECT_EQ(root.screen(), "noProject");
    root.setSelection("overview");
    EXPECT_EQ(str(root.handedOver("reconciliations")), "rep-1");
}

// A reload needs three things together: an earlier value on record, a change from unreachable to
// reachable, and no active project. Each step below lacks one of them except the single one that
// raises the count to 1.
TEST_F(RootFixture, ReloadsProjectsWhenTheEngineComesUpWithoutAProject)
{
    projects.setActive(std::nullopt);
    root.setEngineReachable(true); // the first value only records
    EXPECT_EQ(projects.loads, 0);
    root.setEngineReachable(false);
    root.setEngineReachable(true);
    EXPECT_EQ(projects.loads, 1);
    root.setEngineReachable(true); // no change
    EXPECT_EQ(projects.loads, 1);
    root.setEngineReachable(false);
    projects.setActive(QStringLiteral("p1"));
    root.setEngineReachable(true); // a project is active
    EXPECT_EQ(projects.loads, 1);
}

TEST_F(RootFixture, AProblemReportNamesTheScreenAndTheEngineVersion)
{
    root.setSelection("reconciliations");
    root.reportProblem("The comparison failed.", "2.3.1");
    ASSERT_EQ(opened.size(), 1u);
    // Texts in a link are percent-encoded, so the body is fully decoded before it is searched for
    // plain words.
    const QString body = QUrlQuery(opened.front()).queryItemValue("body", QUrl::FullyDecoded);
    // The report uses the title shown to the user, not the selection key "reconciliations".
    EXPECT_TRUE(body.contains("Screen: Reconcile")) << body.toStdString();
    EXPECT_TRUE(body.contains("Engine: 2.3.1")) << body.toStdString();
    EXPECT_TRUE(body.contains("Error: The comparison failed.")) << body.toStdString();

    root.reportProblem("x", "\u2014"); // the engine does not answer
    const QString second = QUrlQuery(opened.back()).queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(second.contains("Engine: not answering")) << second.toStdString();
}

TEST(RootModelBanner, ReadsTheMonitorsValues)
{
    // Neither a project source nor a version is given. The model must accept both, showing the
    // noProject screen and passing the version on as an invalid variant.
    RootModel root(nullptr, std::nullopt, [](const QUrl&) {});
    EXPECT_EQ(root.banner(false, QVariant(), QVariant(QStringLiteral("gap")), true), Banner::unattendedOffer);
    EXPECT_EQ(root.banner(false, QVariant(), QVariant(), false), Banner::none);
    EXPECT_FALSE(root.appVersionValue().isValid());
    EXPECT_EQ(root.screen(), "noProject");
}
