// Every screen in the real window, as the composition root builds it, against the stand-in engine holding
// lists longer than a screen: at the three window sizes, light and dark, after resizes from one size to
// another, with the start-at-login offer shown and dismissed. No control or text may lie outside the window
// or be cut by what holds it, no two controls may cover each other, and a field that holds the keyboard lies
// in view. The renders are kept to look at.
#include "app/AppWindow.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "client/schedules/ScheduleRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "client/cdc/CDCRoutes.h"
#include "features/shell/root/RootModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/OrdersMapping.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/LayoutCheck.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/view/WindowActions.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <map>
#include <memory>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

/// The runs each run screen opens to show one run.
struct Seeded {
    std::string project;
    std::vector<std::string> plans;
    std::string snapshot;
    std::string comparison;
    /// A comparison that nothing has reconciled yet, with rows only the target holds.
    std::string unreconciled;
    std::string reconciliation;
};

template <typename Read>
bool settles(Read read)
{
    return waitUntil([&] { return read().isSettled(); });
}

/// A project with more connections, plans, schedules and runs than any screen shows at once.
Seeded seed(const DaemonClient& client)
{
    Seeded s;
    s.project = createProject(client, "Orders").id;
    createProject(client, "Billing archive");
    std::vector<std::string> connections;
    for (int i = 0; i < 14; ++i) {
        ConnectionDraft draft;
        draft.name = i == 0 ? "Primary" : "Replica " + std::to_string(i);
        draft.engine = i % 2 ? DatabaseEngine::postgres16 : DatabaseEngine::mysql8;
        draft.host = "db-" + std::to_string(i) + ".internal.example.com";
        draft.port = i % 2 ? 5432 : 3306;
        draft.username = i == 3 ? "" : "admin";
        connections.push_back(createConnection(client, draft, s.project).id);
    }
    for (int i = 0; i < 24; ++i)
        s.plans.push_back(createPlan(client, s.project, i == 0 ? "Sales" : "Sales region " + std::to_string(i),
                                     connections[0], "sales", connections[2], "sales", ordersMapping())
                              .id);

    for (int i = 0; i < 4; ++i) {
        const std::string run = startSnapshot(client, s.plans[static_cast<size_t>(i)], s.project, false, {}, {}).runID;
        EXPECT_TRUE(settles([&] { return snapshot(client, run); })) << "snapshot " << run;
        s.snapshot = run;
    }
    for (int i = 0; i < 4; ++i) {
        const std::string run = startComparison(client, s.plans[static_cast<size_t>(i)], s.project, {}).runID;
        EXPECT_TRUE(settles([&] { return comparison(client, run, s.project); })) << "comparison " << run;
        s.comparison = run;
    }
    s.reconciliation = applyComparison(client, s.comparison, s.project, false, {}, {}, {}).runID;
    EXPECT_TRUE(settles([&] { return reconciliation(client, s.reconciliation, s.project); }));
    // One that nothing reconciled and that found rows only the target holds, whose removal the reconcile
    // sheet asks to confirm.
    for (std::size_t i = 4; s.unreconciled.empty() && i < s.plans.size(); ++i) {
        const std::string run = startComparison(client, s.plans[i], s.project, {}).runID;
        EXPECT_TRUE(settles([&] { return comparison(client, run, s.project); })) << "comparison " << run;
        if (comparison(client, run, s.project).extra >= 1)
            s.unreconciled = run;
    }
    EXPECT_FALSE(s.unreconciled.empty()) << "no comparison found rows only the target holds";
    // A stream that has followed for a while and stopped: a running one keeps the screens reading forever.
    startStream(client, s.plans[1], s.project, false, false);
    EXPECT_TRUE(waitUntil([&] { return streamEvents(client, s.plans[1]).size() >= 3; }));
    stopStream(client, s.plans[1]);
    for (int i = 0; i < 12; ++i) {
        NewSchedule schedule;
        schedule.planID = s.plans[static_cast<size_t>(i)];
        schedule.name = "Nightly check " + std::to_string(i + 1);
        createSchedule(client, s.project, schedule);
    }
    return s;
}

/// The empty space between a screen's page header and what its layout places next below it; -1 without a
/// header. A screen whose list sits far below its heading reads as empty.
qreal gapUnderHeader(QQuickItem* root)
{
    for (QQuickItem* header : descendants(root)) {
        if (!header->isVisible() || !QLatin1String(header->metaObject()->className()).startsWith(QLatin1String("PageHeader")))
            continue;
        const qreal bottom = header->mapToScene({0, header->height()}).y();
        qreal next = -1;
        for (QQuickItem* sibling : header->parentItem()->childItems()) {
            const qreal top = sibling->mapToScene({0, 0}).y();
            if (sibling != header && sibling->isVisible() && sibling->height() > 0 && top >= bottom - 1
                && (next < 0 || top < next))
                next = top;
        }
        return next < 0 ? -1 : next - bottom;
    }
    return -1;
}

/// Whether `item` lies wholly in the view of the area that scrolls it.
bool inViewOfItsArea(QQuickItem* item)
{
    QQuickItem* area = scrollAreaOf(item);
    if (!area)
        return true;
    const QRectF view = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return view.adjusted(-1, -1, 1, 1).contains(own);
}

class WindowLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        AccessibleTree::activate();
        ASSERT_TRUE(engine_.start()) << "the stand-in engine did not start";
        seeded_ = seed(DaemonClient(engine_.socketPath(), 30s));
    }

    std::unique_ptr<AppWindow> openWindow(const QString& appearance)
    {
        auto settings = std::make_unique<QSettings>(dir_.filePath(appearance + ".ini"), QSettings::IniFormat);
        settings->setValue(QStringLiteral("theme.selection"),
                           QStringLiteral(R"({"accent":"violet","appearance":"%1","ambience":"aurora"})").arg(appearance));
        auto app = std::make_unique<AppWindow>(DaemonClient(engine_.socketPath(), 30s), std::move(settings));
        EXPECT_TRUE(app->show());
        EXPECT_TRUE(waitUntil([&] { return app->root().screenProject() == QString::fromStdString(seeded_.project); }))
            << "the window never opened the seeded project";
        return app;
    }

    /// Walks every screen of the sidebar, then each run screen showing one run.
    void checkEveryScreen(AppWindow& app, QSize size, const QString& stage)
    {
        QQuickWindow& window = *app.window();
        window.resize(size);
        settle(window);
        ASSERT_EQ(window.size(), size);
        const QString prefix = QStringLiteral("layout-%1-%2x%3-%4-").arg(QString::fromLatin1(GetParam())).arg(size.width()).arg(size.height()).arg(stage);
        const auto check = [&](const QString& screen) {
            settle(window);
            const QImage render = window.grabWindow();
            saveRender(render, prefix + screen);
            // A list can add a row in the last frame whose positioners run in the next: a fault counts when
            // it is still there after another settled frame.
            auto layout = std::make_unique<LayoutCheck>(window);
            if (!layout->faults().empty()) {
                settle(window);
                layout = std::make_unique<LayoutCheck>(window);
            }
            const std::string faults = layout->report();
            EXPECT_TRUE(faults.empty()) << "screen " << screen.toStdString() << " at " << size.width() << "x"
                                        << size.height() << " (" << stage.toStdString() << "):\n"
                                        << faults;
            EXPECT_GT(layout->controls(), 0) << screen.toStdString();
        };
        // The sheet each screen opens from its header, checked as it first shows.
        const std::map<QString, QString> sheets{
            {QStringLiteral("connections"), QStringLiteral("New Connection")},
            {QStringLiteral("plans"), QStringLiteral("New Mapping")},
            {QStringLiteral("schedules"), QStringLiteral("New schedule")},
            {QStringLiteral("compare"), QStringLiteral("New Comparison")},
            {QStringLiteral("snapshots"), QStringLiteral("New Snapshot")},
            {QStringLiteral("cdc"), QStringLiteral("Start Capture")},
        };
        for (const NavSection& section : app.root().sections())
            for (const NavItem& item : section.items) {
                app.root().setSelection(item.id);
                check(item.id);
                if (item.id == QLatin1String("projects") || item.id == QLatin1String("connections")) {
                    // The layout's own spacing apart, no more.
                    EXPECT_LE(gapUnderHeader(window.contentItem()), 17)
                        << item.id.toStdString() << " at " << size.width() << "x" << size.height();
                }
                const auto sheet = sheets.find(item.id);
                if (sheet == sheets.end())
                    continue;
                QQuickItem* opener = findVisibleText(window.contentItem(), sheet->second);
                ASSERT_TRUE(opener) << "no \"" << sheet->second.toStdString() << "\" on " << item.id.toStdString();
                clickOn(window, opener);
                check(item.id + QStringLiteral("-sheet"));
                QTest::keyClick(&window, Qt::Key_Escape);
                settle(window);
                EXPECT_FALSE(LayoutCheck::topLayer(window)) << "Escape left the sheet of " << item.id.toStdString() << " open";
            }
        // A saved plan opened in the mapping editor, with both its grids.
        app.root().setSelection(QStringLiteral("plans"));
        settle(window);
        QQuickItem* open = findNamed(window.contentItem(), QStringLiteral("Open this plan"));
        ASSERT_TRUE(open) << "no plan to open";
        clickOn(window, open);
        check(QStringLiteral("plan-editor"));
        const QString plan = QString::fromStdString(seeded_.plans[1]);
        app.root().openRun(QStringLiteral("snapshot"), QString::fromStdString(seeded_.snapshot), plan);
        check(QStringLiteral("snapshot-run"));
        app.root().openRun(QStringLiteral("compare"), QString::fromStdString(seeded_.comparison), plan);
        check(QStringLiteral("comparison-run"));
        // The rows of its table with differences, in the review pane under the run: a click on the table's row
        // opens it (the row's review button sits past the right edge at the smallest size, a sideways scroll away).
        QQuickItem* table = findVisibleText(window.contentItem(), QStringLiteral("orders"));
        ASSERT_TRUE(table) << "no table in the comparison";
        clickOn(window, table);
        EXPECT_TRUE(waitUntil([&] {
            return findByRole(window.contentItem(), QAccessible::CheckBox, QStringLiteral("This row will"));
        })) << "the review grid never showed a row";
        check(QStringLiteral("comparison-review"));
        app.root().openRun(QStringLiteral("repair"), QString::fromStdString(seeded_.reconciliation), plan);
        check(QStringLiteral("reconciliation-run"));
        // The reconcile sheet, with the rows only the target holds to be removed: the typed confirmation that
        // choice shows comes into view, and so it is when Tab takes the keyboard there.
        app.root().openRun(QStringLiteral("compare"), QString::fromStdString(seeded_.unreconciled), plan);
        check(QStringLiteral("comparison-unreconciled"));
        QQuickItem* reconcile = findVisibleText(window.contentItem(), QStringLiteral("Reconcile\u2026"));
        ASSERT_TRUE(reconcile) << "no Reconcile in the comparison";
        clickOn(window, reconcile);
        check(QStringLiteral("reconcile-sheet"));
        QQuickItem* remove = findNamed(window.contentItem(), QStringLiteral("Remove them"));
        ASSERT_TRUE(remove) << "the comparison has no rows only the target holds";
        scrollIntoView(remove);
        settle(window);
        clickOn(window, remove);
        settle(window);
        QQuickItem* confirmation = findByRole(LayoutCheck::topLayer(window), QAccessible::EditableText);
        ASSERT_TRUE(confirmation) << "no typed confirmation after choosing Remove them";
        EXPECT_TRUE(inViewOfItsArea(confirmation)) << "the typed confirmation appeared out of view at " << size.width()
                                                   << "x" << size.height() << ": " << LayoutCheck::describe(confirmation).toStdString();
        check(QStringLiteral("reconcile-removals"));
        QTest::keyClick(&window, Qt::Key_Tab);
        settle(window);
        EXPECT_TRUE(confirmation->hasActiveFocus()) << "Tab from Remove them went to "
                                                    << (window.activeFocusItem() ? LayoutCheck::describe(window.activeFocusItem()).toStdString() : "nothing");
        check(QStringLiteral("reconcile-confirmation"));
        QTest::keyClick(&window, Qt::Key_Escape);
        settle(window);
        EXPECT_FALSE(LayoutCheck::topLayer(window)) << "Escape left the reconcile sheet open";
        app.root().openRun(QStringLiteral("cdc"), QString(), plan);
        check(QStringLiteral("stream"));
    }

    EngineProcess engine_;
    Seeded seeded_;
    QTemporaryDir dir_;
};

TEST_P(WindowLayout, EveryScreenAtEverySizeWithAndWithoutTheOffer)
{
    const WarningRecorder warnings;
    auto app = openWindow(QString::fromLatin1(GetParam()));
    QQuickWindow& window = *app->window();
    ASSERT_TRUE(waitUntil([&] { return findVisibleText(window.contentItem(), "Not now") != nullptr; }))
        << "the start-at-login offer never showed";

    // Large first, then down to the minimum: a view that keeps its first width shows at the second.
    checkEveryScreen(*app, {1920, 1080}, QStringLiteral("offer"));
    checkEveryScreen(*app, {1100, 720}, QStringLiteral("offer"));

    QQuickItem* notNow = findVisibleText(window.contentItem(), "Not now");
    ASSERT_TRUE(notNow);
    clickOn(window, notNow);
    ASSERT_TRUE(waitUntil([&] { return findVisibleText(window.contentItem(), "Not now") == nullptr; }));

    checkEveryScreen(*app, {1440, 940}, QStringLiteral("plain"));
    checkEveryScreen(*app, {1100, 720}, QStringLiteral("plain"));
    checkEveryScreen(*app, {1920, 1080}, QStringLiteral("plain"));

    const QStringList viewWarnings = warnings.warnings().filter(QStringLiteral(".qml"));
    EXPECT_TRUE(viewWarnings.isEmpty()) << viewWarnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowLayout, ::testing::Values("light", "dark"),
                         [](const auto& look) { return std::string(look.param); });

} // namespace
