// Draws the plans screen and its sheets offscreen against a fake engine, light and dark, to
// <build>/plans-renders; checks that the views log no warning and name their controls for screen readers.
#include "client/core/EngineHandle.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "features/plans/ddl/DDLModel.h"
#include "features/plans/hooks/PlanHooksModel.h"
#include "features/runs/presence/PresenceCheck.h"
#include "features/plans/schemachanges/SchemaChangeModel.h"
#include "records/connections/ProbeOutcome.h"
#include "records/schema/DiscoveredDatabase.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/WaitUntil.h"
#include "tests/features/plans/support/SchemaChangeBuilders.h"

#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// In a static build these macros refer to the modules' plugins, so that the linker keeps them and
// their QML types get registered. The other view tests of the plans load Pindrel.Plans without
// importing it themselves and rely on these lines.
Q_IMPORT_QML_PLUGIN(Pindrel_PlansPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_MappingPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_EndpointsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Counts back from the time of the call, so an age such as 300 s is the same whenever the tests
// run. The cast is needed because the system clock may tick finer than a microsecond, and chrono
// does not convert to a coarser tick by itself.
Timestamp ago(std::chrono::seconds age)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) - age;
}

// Gives the list one plan in each of four states: never checked (p1), checked without drift (p2),
// checked with one drift (p3) and checked with four that block (p4). The id p3 is also the one
// that routeTheEditor answers for, so the two must stay in step.
std::string plansReply()
{
    std::vector<SavedPlan> list;
    // The returned reference points into the vector, and the next push_back may move its elements.
    // Each plan must therefore be filled in before add is called again, as is done below.
    auto add = [&](std::string id, std::string name, std::string source, std::string target) -> SavedPlan& {
        SavedPlan p;
        p.id = std::move(id);
        p.name = std::move(name);
        p.sourceConnectionID = "c1";
        p.sourceDatabase = std::move(source);
        p.targetConnectionID = "c2";
        p.targetDatabase = std::move(target);
        p.updatedAt = ago(3600s);
        list.push_back(p);
        return list.back();
    };
    add("p1", "Shop to warehouse", "shop", "warehouse");
    SavedPlan& verified = add("p2", "Orders nightly", "shop", "shop_replica");
    verified.reconciledAt = ago(300s);
    verified.lastDriftCount = 0;
    verified.lastUnmanagedTables = 2;
    verified.beforeSQL = "SET FOREIGN_KEY_CHECKS = 0;";
    SavedPlan& differs = add("p3", "Billing to analytics", "billing", "analytics");
    differs.reconciledAt = ago(7200s);
    differs.lastDriftCount = 1;
    SavedPlan& blocking = add("p4", "Legacy CRM import", "crm_legacy", "crm");
    blocking.reconciledAt = ago(3 * 86400s);
    blocking.lastDriftCount = 4;
    blocking.lastDriftBlocking = true;
    json::Json items = json::Json::array();
    for (const auto& p : list)
        items.push_back(p.toJson());
    return json::Json{{"plans", items}}.dump();
}

/// What the editor reads when "Billing to analytics" (p3) is opened: both connections, their databases,
/// the plan with two paired tables, the target's schema and a clean check.
void routeTheEditor(RouteEngine& fake)
{
    json::Json connections = json::Json::array();
    // The first element fixes the type of the list, which is why the second can be a bare pair of
    // braces.
    for (const auto& [id, name, kind] : {std::tuple{"c1", "billing-primary", "mysql_8"}, {"c2", "analytics", "postgres_16"}}) {
        DaemonConnection c;
        c.id = id;
        c.name = name;
        c.engine = kind;
        c.host = "db.internal";
        c.port = 3306;
        connections.push_back(c.toJson());
    }
    fake.route("GET /v1/connections", 200, json::Json{{"connections", connections}}.dump());
    // The connection's id is part of the path, so each side gets its own answer: c1 lists billing
    // and c2 lists analytics, the same databases that the plan below names.
    for (const auto& [id, database] : {std::pair{"c1", "billing"}, {"c2", "analytics"}}) {
        ProbeEnvelope probe;
        probe.validation.ok = true;
        probe.databases = std::vector<std::string>{database};
        fake.route(std::string("POST /v1/connections/") + id + "/validate", 200, probe.toJson().dump());
    }
    // Uses one name and one type for both sides, so a pair built from these columns has no
    // difference to report.
    auto column = [](std::string source, std::string type, bool key = false) {
        ColumnPair c;
        c.sourceColumn = source;
        c.targetColumn = source;
        c.included = true;
        c.key = key;
        c.sourceType = type;
        c.targetType = type;
        return c;
    };
    auto pair = [&](std::string table, std::vector<ColumnPair> columns) {
        TablePair t;
        t.sourceTable = table;
        t.targetTable = table;
        t.selected = true;
        t.columns = std::move(columns);
        return t;
    };
    Mapping mapping{{pair("invoices", {column("id", "bigint", true), column("customer_id", "bigint"),
                                       column("total", "decimal(12,2)"), column("issued_at", "timestamp")}),
                     pair("payments", {column("id", "bigint", true), column("invoice_id", "bigint"),
                                       column("amount", "decimal(12,2)")})}};
    SavedPlan plan;
    plan.id = "p3";
    plan.name = "Billing to analytics";
    plan.sourceConnectionID = "c1";
    plan.sourceDatabase = "billing";
    plan.targetConnectionID = "c2";
    plan.targetDatabase = "analytics";
    plan.updatedAt = ago(3600s);
    plan.mapping = mapping;
    // These counts are written by hand and must agree with the mapping above: two pairs, and 4 + 3
    // = 7 columns. A table or column added there needs a change here too, and the check's reply
    // below reuses the same summary.
    plan.summary = MappingSummary{2, 2, 7, 0, 0, 0};
    fake.route("GET /v1/plans/p3", 200, plan.toJson().dump());
    DiscoveredDatabase target{"analytics", {}};
    // The target's schema is derived from the mapping itself, so each mapped column exists there
    // with the same type and key. That keeps it consistent with the clean check below when the
    // mapping is edited.
    for (const TablePair& t : mapping.pairs) {
        DiscoveredTable table;
        table.name = t.targetTable;
        for (const ColumnPair& c : t.columns)
            table.columns.push_back(DiscoveredColumn{c.targetColumn, 0, c.targetType, c.targetType, false, c.key, false});
        target.tables.push_back(table);
    }
    fake.route("GET /v1/connections/c2/schema", 200, target.toJson().dump());
    // The summary is an optional, and it may be dereferenced because it was set above. The drift
    // list is sent empty rather than left out: the test that opens the editor waits until the
    // drift has a value, which is not the same as having entries.
    json::Json check = {{"mapping", mapping.toJson()}, {"summary", plan.summary->toJson()}, {"drift", json::Json::array()},
                        {"applied", false}, {"blocking", false}, {"runnable", true}};
    fake.route("POST /v1/plans/p3/reconcile", 200, check.dump());
}

// Only the status different changes the lines. For the other statuses both sides get the same
// text, so such a table is told apart by its status and its cosmetic flag, not by its definition.
DDLComparison comparison(std::string table, DDLStatus status, bool cosmetic = false)
{
    DDLComparison c;
    c.table = table;
    c.status = status;
    c.cosmeticOnly = cosmetic;
    const bool differs = status == DDLStatus::different;
    c.sourceLines = {{"CREATE TABLE `" + table + "` (", false},
                     {"  `id` bigint unsigned NOT NULL AUTO_INCREMENT,", false},
                     {"  `email` varchar(190) NOT NULL,", differs},
                     {"  `created_at` datetime NOT NULL,", false},
                     {"  PRIMARY KEY (`id`)", false},
                     {") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4", false}};
    c.targetLines = c.sourceLines;
    if (differs) {
        c.targetLines[2] = {"  `email` varchar(255) NOT NULL,", true};
        // The line replaced at index 2 shifts nothing, so index 4 is still the primary key and the
        // new column goes in just before it. The target ends up with 7 lines against the source's
        // 6.
        c.targetLines.insert(c.targetLines.begin() + 4, {"  `legacy_code` char(8) DEFAULT NULL,", true});
    }
    return c;
}

std::string ddlReply()
{
    // The summary is not computed, so it has to match the five comparisons by hand: two are
    // identical, one of those with cosmetic differences, and there is one each of different,
    // source only and target only.
    return DDLEnvelope{{comparison("customers", DDLStatus::different), comparison("orders", DDLStatus::identical),
                        comparison("order_items", DDLStatus::identical, true),
                        comparison("audit_log", DDLStatus::sourceOnly), comparison("tmp_import", DDLStatus::targetOnly)},
                       DDLSummary{2, 1, 1, 1, 1}}
        .toJson()
        .dump();
}

// Covers the three impacts with four changes: one additive, one rewrite and two destructive. The
// first has no risk text and no row count, the others have both. SchemaChangeSheetInEachState
// looks for a button named "Apply 4 changes", so a change added or removed here alters that label.
SchemaChangeReport changesReport()
{
    SchemaChangeReport r = report({
        change(ChangeImpact::additive, "customers", "ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL"),
        change(ChangeImpact::rewrite, "customers", "ALTER TABLE `customers`\n  MODIFY `email` varchar(255) NOT NULL",
               "Rebuilds the table; about 40 s on this size", 1204331),
        change(ChangeImpact::destructive, "customers", "ALTER TABLE `customers` DROP COLUMN `legacy_code`",
               "Drops 4,200 non-empty values", 4200),
        change(ChangeImpact::destructive, "tmp_import", "DROP TABLE `tmp_import`", "Drops the table and its 18 rows", 18),
    }, "shop_copy");
    r.plan.notes = {"Foreign keys are left as they are; add them by hand after the columns exist."};
    return r;
}

// The order of the members matters. The recorder is built first and destroyed last, so it spans
// the life of the views. The handle takes its client from the fake engine, which must exist before
// it. The fixture comes last and so goes first, while the engine its views talk to is still there.
class PlansViews : public ::testing::Test {
protected:
    WarningRecorder warnings;
    RouteEngine fake;
    EngineHandle handle{fake.client()};
    QmlFixture fixture;

    // Runs once, before the first test of the suite builds its window, so the accessible names are
    // there for each test that reads them.
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    void SetUp() override
    {
        // Set before a view is loaded, so that views start out with reduced motion and the saved
        // pictures do not depend on how far an animation has run.
        fixture.theme().setReduceMotion(true);
        // These are the starting replies. A test changes one by routing the same method and path
        // again before the request that should see it.
        fake.route("GET /v1/plans", 200, plansReply());
        fake.route("POST /v1/mappings/ddl-compare", 200, ddlReply());
        fake.route("POST /v1/schema-changes/plan", 200, planReply(changesReport()));
    }

    QQuickItem* show(const QByteArray& qml, const QVariantMap& properties, QSize size)
    {
        QQuickItem* item = fixture.load("import QtQuick\nimport Pindrel.Design\nimport Pindrel.Plans\nimport Pindrel.Runs\n" + qml,
                                        size, properties);
        fixture.window().show();
        return item;
    }

    /// Lets the replies of the engine work started so far land, then lays the window out as drawing does.
    void settle()
    {
        // Queued calls run first, because they may themselves start engine work that the wait
        // after them should cover.
        QCoreApplication::processEvents();
        waitForEngineWork();
        drawn();
    }

    /// Lays the window out without waiting for engine work still on its way (a reply held back on purpose).
    void drawn()
    {
        QCoreApplication::processEvents();
        fixture.grab();
    }

    void save(const QString& name) { fixture.saveInBothLooks(name); }

    QStringList recordedWarnings() const { return warnings.warnings(); }

    // Searches the whole tree below the item and returns the first match, or null if there is
    // none. With two objects of the type present it does not say which one is meant.
    template <class T>
    T* child(QQuickItem* item)
    {
        return item->findChild<T*>();
    }
};

// Takes one screen through its states in turn: list, editor, empty list, failed read. Each reply
// is routed before the call that asks for it, so the steps cannot be reordered freely.
TEST_F(PlansViews, PlansScreenLoadedEmptyAndFailed)
{
    QQuickItem* screen = show("Item { property alias screen: s; required property var engine\n"
                              "AmbientBackground { anchors.fill: parent }\n"
                              "PlansScreen { id: s; anchors.fill: parent; anchors.margins: 28; engine: parent.engine; project: \"default\" } }",
                              {{"engine", QVariant::fromValue<QObject*>(&handle)}}, QSize(1200, 640));
    ASSERT_TRUE(screen);
    auto* coordinator = child<PlansCoordinator>(screen);
    ASSERT_TRUE(coordinator);
    ASSERT_TRUE(waitUntil([&] { return coordinator->hasPlans(); }));
    save("plans-loaded");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "New Mapping")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Delete this plan")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "This plan runs its own SQL either side of a reconciliation"));
    EXPECT_TRUE(tree.contains(QAccessible::ColumnHeader, "SCHEMAS CHECKED"));
    expectLeanRows(screen, "PlanRow", 66);

    // The routes must be in place before the plan is opened, as the editor asks for them on
    // opening. The end of the check, seen as a drift value, is the sign that the editor has its
    // data.
    routeTheEditor(fake);
    coordinator->open("p3");
    ASSERT_TRUE(waitUntil([&] { return coordinator->mapping()->drift().has_value(); }));
    settle();
    save("plans-editor");
    {
        AccessibleTree editor(fixture.window());
        EXPECT_TRUE(editor.contains(QAccessible::Button, "All Plans")) << editor.dump();
        EXPECT_TRUE(editor.contains(QAccessible::Button, "Save Changes")) << editor.dump();
    }

    fake.route("GET /v1/plans", 200, R"({"plans":[]})");
    coordinator->backToList();
    // Both conditions are needed: having no plans might also be true while the list is still being
    // read, and the picture should show the finished empty state.
    ASSERT_TRUE(waitUntil([&] { return !coordinator->hasPlans() && !coordinator->loading(); }));
    save("plans-empty");

    fake.route("GET /v1/plans", 500, apiError("The plan store could not be read: the state file is locked by another engine."));
    coordinator->loadPlans();
    ASSERT_TRUE(waitUntil([&] { return !coordinator->lastErrorText().isEmpty(); }));
    save("plans-failed");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(PlansViews, PlansScreenShowsOneDDLComparisonPerRequestOfTheEditor)
{
    QQuickItem* root = show("Item { property alias screen: s; required property var engine\n"
                            "AmbientBackground { anchors.fill: parent }\n"
                            "PlansScreen { id: s; anchors.fill: parent; anchors.margins: 28; engine: parent.engine; project: \"default\" } }",
                            {{"engine", QVariant::fromValue<QObject*>(&handle)}}, QSize(1280, 820));
    ASSERT_TRUE(root);
    auto* screen = root->property("screen").value<QQuickItem*>();
    auto* coordinator = child<PlansCoordinator>(root);
    ASSERT_TRUE(screen && coordinator);
    coordinator->newMapping();
    settle();

    auto request = [](const char* target) {
        return DDLRequest{"c1", "shop", "c2", target, DatabaseEngine::mysql8, DatabaseEngine::postgres16}.toVariant();
    };
    // Gives null unless exactly one model exists. While an old sheet and its successor are both
    // alive there are two, so the waits below go on until the old one is really gone, and a sheet
    // that was left open by mistake makes them time out.
    auto sheetModel = [&]() -> DDLModel* {
        // A closed sheet goes once deferred deletions run, which this test's event loop does not do by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto models = root->findChildren<DDLModel*>();
        return models.size() == 1 ? models.front() : nullptr;
    };
    auto compare = [&](const QVariantMap& r) {
        // A QML function with untyped parameters takes them as QVariant, so the map has to be
        // passed as one for the call to find its match.
        QMetaObject::invokeMethod(screen, "compare", Q_ARG(QVariant, r));
    };

    compare(request("warehouse"));
    ASSERT_TRUE(waitUntil([&] { return sheetModel() && sheetModel()->hasReport(); }));
    // QPointer turns null when the model is destroyed. The next step uses that to see that the
    // first sheet was replaced and not merely given a new request, which a plain pointer could not
    // show.
    const QPointer<DDLModel> first = sheetModel();
    EXPECT_EQ(first->socketPath(), QString::fromStdString(fake.engine.path()));
    // Both sides are read back into a DDLRequest, so the comparison is between requests and not
    // between the variants that carry them.
    EXPECT_EQ(DDLRequest::fromVariant(first->requestValue()), DDLRequest::fromVariant(request("warehouse")));
    settle();
    save("plans-editor-ddl");

    // Another request while one is shown replaces the sheet and its comparison.
    compare(request("warehouse_2"));
    ASSERT_TRUE(waitUntil([&] { return sheetModel() && first.isNull(); }));
    EXPECT_EQ(sheetModel()->requestValue()["targetDatabase"], "warehouse_2");
    ASSERT_TRUE(waitUntil([&] { return sheetModel()->hasReport(); })) << "the new sheet runs its own comparison";

    // Done closes the sheet and drops the request; the next request starts afresh.
    QMetaObject::invokeMethod(sheetModel()->parent(), "dismiss");
    ASSERT_TRUE(waitUntil([&] { return sheetModel() == nullptr; }));
    EXPECT_TRUE(screen->property("ddlRequest").isNull());
    // Taken as a starting value, so the check below is for exactly one more request, however many
    // ran before.
    const int compares = fake.count("POST /v1/mappings/ddl-compare");
    compare(request("warehouse"));
    ASSERT_TRUE(waitUntil([&] { return sheetModel() && !sheetModel()->loading() && sheetModel()->hasReport(); }));
    EXPECT_EQ(fake.count("POST /v1/mappings/ddl-compare"), compares + 1);

    // The editor's "All Plans" reaches the coordinator through the screen.
    auto* allPlans = root->findChild<QObject*>(QStringLiteral("allPlans"));
    ASSERT_TRUE(allPlans);
    // Emits the button's signal directly, so the test needs no position for a mouse click. The
    // handler runs within the call, which is why the route can be checked right after it without a
    // wait.
    QMetaObject::invokeMethod(allPlans, "clicked");
    EXPECT_EQ(coordinator->route(), PlansCoordinator::Route::list);
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(PlansViews, HooksSheet)
{
    // As a local of the test, the model is destroyed before the fixture, which is a member and
    // outlives the test body. The sheet still bound to it would then refer to a dead object, hence
    // the unload at the end.
    PlanHooksModel hooks;
    hooks.setClient(fake.client());
    hooks.setProject("default");
    hooks.setPlan({{"id", "p2"}, {"name", "Orders nightly"}, {"targetDatabase", "shop_replica"},
                   {"beforeSQL", "SET FOREIGN_KEY_CHECKS = 0;\nSET SESSION sql_mode = 'STRICT_ALL_TABLES';"},
                   {"afterSQL", ""}});
    // The Loader creates the sheet only once hooks is set, so the sheet is never built with a null
    // model.
    QQuickItem* sheet = show("Item { id: host; property var hooks: null\n"
                             "Loader { anchors.fill: parent; active: host.hooks !== null\n"
                             "sourceComponent: PlanHooksSheet { model: host.hooks } } }",
                             {{"hooks", QVariant::fromValue<QObject*>(&hooks)}}, QSize(860, 640));
    ASSERT_TRUE(sheet);
    settle();
    save("hooks-sheet");
    // The statement counts fit the plan set above, whose before script has two statements and
    // whose after script is empty.
    fake.route("PUT /v1/plans/p2/hooks", 200, R"({"before_sql":"","after_sql":"","before_statements":2,"after_statements":0})");
    hooks.save();
    // This wait relies on save marking the model busy before it returns. If it did so later, the
    // wait would end at once and the next route would be swapped too early.
    ASSERT_TRUE(waitUntil([&] { return !hooks.busy(); }));
    // The same scripts are saved again, this time with an error in reply, so the picture shows a
    // failure that follows a success.
    fake.route("PUT /v1/plans/p2/hooks", 400, apiError("The after script could not be parsed near \"ANALYZ\"."));
    hooks.save();
    ASSERT_TRUE(waitUntil([&] { return !hooks.busy(); }));
    save("hooks-sheet-saved-then-failed");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::EditableText, "Before reconciling")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Save"));
    fixture.unload(); // before the model it shows goes
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(PlansViews, DDLComparisonSheet)
{
    const QVariantMap request = DDLRequest{"c1", "shop", "c2", "shop_copy", DatabaseEngine::mariadb11,
                                           DatabaseEngine::mysql8}.toVariant();
    QQuickItem* sheet = show("DDLCompareSheet {}",
                             {{"request", request}, {"socketPath", QString::fromStdString(fake.engine.path())}},
                             QSize(1180, 760));
    ASSERT_TRUE(sheet);
    auto* model = child<DDLModel>(sheet);
    ASSERT_TRUE(waitUntil([&] { return model->hasReport(); }));
    settle();
    save("ddl-differing");
    // order_items has the status identical, so hiding is switched off first. Selected while such
    // tables are hidden, it would not be among the tables shown.
    model->setHideIdentical(false);
    model->setSelectedTable(QStringLiteral("order_items"));
    settle();
    save("ddl-identical");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::CheckBox, "Hide identical")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Schema Changes"));
    EXPECT_TRUE(tree.contains(QAccessible::EditableText, "Search tables"));
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(PlansViews, SchemaChangeSheetInEachState)
{
    const QVariantMap request = DDLRequest{"c1", "shop", "c2", "shop_copy", DatabaseEngine::mysql8,
                                           DatabaseEngine::mysql8}.toVariant();
    // Loads a new sheet with its own model on each call, so the caller must take the returned
    // pointer and drop the one before. planOnShow is off because the model does not have the fake
    // engine's path until after loading; replan then sends the request once the path is set.
    auto open = [&](const SchemaChangeReport& r, std::chrono::milliseconds delay = 0ms) {
        fake.route("POST /v1/schema-changes/plan", 200, planReply(r), delay);
        QQuickItem* sheet = show("SchemaChangeSheet { planOnShow: false }", {{"request", request}}, QSize(1000, 660));
        auto* model = child<SchemaChangeModel>(sheet);
        model->setSocketPath(QString::fromStdString(fake.engine.path()));
        model->replan();
        return model;
    };

    // The reply is held back for 3 s to keep the sheet in its loading state. drawn is used here
    // instead of settle, which would wait for that reply and leave nothing of the state to draw.
    SchemaChangeModel* model = open(changesReport(), 3000ms);
    drawn();
    save("schema-changes-loading");
    // Lets the late reply arrive before the next sheet is opened, so that no request of the first
    // one is still under way.
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));

    model = open(changesReport());
    ASSERT_TRUE(waitUntil([&] { return model->hasReport(); }));
    settle();
    save("schema-changes-plan");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Apply 4 changes")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::CheckBox, "Include removals"));
    EXPECT_TRUE(tree.contains(QAccessible::PageTab, "Target \u2192 Source"));

    // The changes stay the same as in the picture before; what differs is the permission, with the
    // user and the missing rights filled in.
    SchemaChangeReport refused = changesReport();
    refused.permissions.canApply = false;
    refused.permissions.user = "sync@%";
    refused.permissions.missing = std::vector<std::string>{"ALTER", "DROP"};
    model = open(refused);
    ASSERT_TRUE(waitUntil([&] { return model->hasReport(); }));
    settle();
    save("schema-changes-no-permission");

    // A plan without changes is a valid reply and still counts as a report, so the wait ends as
    // usual and the sheet shows its matched state.
    model = open(report({}, "shop_copy"));
    ASSERT_TRUE(waitUntil([&] { return model->hasReport(); }));
    settle();
    save("schema-changes-matched");

    model = open(report({change(ChangeImpact::additive, "customers", "ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL"),
                         change(ChangeImpact::additive, "orders", "CREATE INDEX `orders_placed` ON `orders` (`placed_at`)")},
                        "shop_copy"));
    ASSERT_TRUE(waitUntil([&] { return model->hasReport(); }));
    // The delimiter J is required: the index statement ends in a parenthesis followed by a quote,
    // which would close a plain raw string early. The three results show one row of each outcome,
    // applied, failed and skipped, and the summary counts them as 1, 1 and 1. The reply is fixed
    // and not worked out from the plan above.
    fake.route("POST /v1/schema-changes/apply", 200,
               R"J({"results":[{"sql":"ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL","table":"customers",
               "impact":"additive","ok":true,"skipped":false,"duration_ms":31},{"sql":"CREATE INDEX `orders_placed` ON `orders` (`placed_at`)",
               "table":"orders","impact":"additive","ok":false,"error":"Lock wait timeout exceeded; try restarting transaction",
               "skipped":false,"duration_ms":50012},{"sql":"ALTER TABLE `orders` DROP COLUMN `legacy`","table":"orders",
               "impact":"destructive","ok":false,"skipped":true,"duration_ms":0}],"summary":{"applied":1,"failed":1,"skipped":1},
               "complete":false})J");
    model->apply();
    ASSERT_TRUE(waitUntil([&] { return model->hasApplyReport(); }));
    settle();
    save("schema-changes-results");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(PlansViews, OwnerCheckDialog)
{
    // Turns down each password and gives no reason to be unavailable, so the check asks its
    // question and then has a problem to show. No real account or password is involved.
    class Refuses : public PasswordVerifier {
    public:
        std::optional<std::string> unavailableReason() const override { return std::nullopt; }
        PasswordCheckResult verify(const std::string&, QByteArray&) const override { return {PasswordVerdict::refused, {}}; }
    };
    // Lives shorter than the fixture, like the hooks model in HooksSheet, so the dialog has to be
    // unloaded before the test ends.
    PresenceCheck check(std::make_shared<Refuses>(), QStringLiteral("dba"));
    QQuickItem* host = show("Item { id: host; property var check: null\nAmbientBackground { anchors.fill: parent }\n"
                            "Loader { active: host.check !== null; sourceComponent: PresenceDialog { check: host.check } } }",
                            {{"check", QVariant::fromValue<QObject*>(&check)}}, QSize(720, 480));
    ASSERT_TRUE(host);
    // Stays empty until the callback runs, so the comparison at the end also fails if no outcome
    // was ever given.
    std::optional<PresenceOutcome> outcome;
    check.confirm("apply 2 destructive changes to customers, tmp_import on shop_copy",
                  [&](PresenceOutcome o) { outcome = o; });
    // The question must be open before an answer is submitted, so the test waits for it first.
    ASSERT_TRUE(waitUntil([&] { return check.pending(); }));
    check.submit("wrong");
    ASSERT_TRUE(waitUntil([&] { return !check.problem().isEmpty(); }));
    settle();
    save("owner-check");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Allow")) << tree.dump();
    check.cancel();
    // Nothing is waited for after cancel, so this holds only if the callback has run by the time
    // cancel returns.
    EXPECT_EQ(outcome, PresenceOutcome::cancelled());
    fixture.unload(); // before the check it shows goes
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
