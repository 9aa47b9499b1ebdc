// The DDL comparison model against a fake engine: the list's filter, the shown table, failures that
// stay, script downloads; and the sheet's wording by engine family.
#include "features/plans/ddl/DDLModel.h"
#include "features/plans/ddl/DDLRules.h"
#include "features/plans/text/DDLText.h"
#include "tests/support/RouteEngine.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Drives a DDLModel against RouteEngine, which answers HTTP routes with scripted replies, and
// checks what the model then offers to a view. The helpers build comparison records and serialise
// them into a reply body; the fixture routes that body, starts a compare and waits until loading
// ends, after which the tests read the filtered list, the selection, the error and the texts.
// Routes have to be set before the call that reads them. Downloads run beside the compare and
// share its error text. The last test needs no engine and checks wording that depends only on a
// request's two engines.
DDLComparison table(std::string name, DDLStatus status, bool cosmetic = false)
{
    DDLComparison c;
    c.table = std::move(name);
    c.status = status;
    c.cosmeticOnly = cosmetic;
    // Three source lines against five target lines, so a value read from the wrong side shows up:
    // the selection test expects 3 source lines and the number 5 on the last target line.
    c.sourceLines = {{"CREATE TABLE `x` (", false}, {"  `id` int", true}, {")", false}};
    c.targetLines = {{"CREATE TABLE `x` (", false}, {"  `id` bigint", true}, {"  `a` int", true}, {"  `b` int", true}, {")", false}};
    return c;
}

// The summary goes out as given and is not counted from the tables, so a test that reads a text
// drawn from it has to fill it in.
std::string reply(std::vector<DDLComparison> tables, DDLSummary summary = {})
{
    return DDLEnvelope{std::move(tables), summary}.toJson().dump();
}

// Keeps the order of the list, so comparing the result checks the order of the tables as well as
// which are present.
std::vector<std::string> names(const std::vector<const DDLComparison*>& list)
{
    std::vector<std::string> out;
    for (const auto* c : list)
        out.push_back(c->table);
    return out;
}

// The engine is declared before the model because the model's initialiser asks it for a client; on
// teardown the model is destroyed first.
class DDLComparing : public ::testing::Test {
protected:
    RouteEngine engine;
    DDLModel model{engine.client()};

    // A timeout ends only this helper, since ASSERT_TRUE returns from the function it stands in,
    // and the calling test runs on. The wait needs compare() to raise loading before it returns;
    // otherwise it would end at once.
    void compareWith(const std::string& body, int status = 200)
    {
        engine.route("POST /v1/mappings/ddl-compare", status, body);
        model.compare("c1", "shop", "c2", "shop_copy");
        ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    }
};

TEST_F(DDLComparing, ARefreshReadsAfreshKeepingTheShownTableAndEveryTableHiddenSaysAllMatch)
{
    compareWith(reply({table("orders", DDLStatus::different), table("items", DDLStatus::different)}));
    model.setSelectedTable(QStringLiteral("items"));
    // The text depends on the list and not on the selection: items is shown, yet the prompt comes
    // back because two tables are listed.
    EXPECT_EQ(model.noneShownText(), "Select a table to see its definition");

    // The schemas were changed to match: the next read lists nothing while identical tables are hidden.
    engine.route("POST /v1/mappings/ddl-compare", 200,
                 reply({table("orders", DDLStatus::identical), table("items", DDLStatus::identical)}));
    // Takes no arguments: the model repeats its last request, and the count of 2 proves that it
    // went to the engine again.
    model.refresh();
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_EQ(engine.count("POST /v1/mappings/ddl-compare"), 2);
    EXPECT_TRUE(model.filtered().empty());
    // items is now identical and hidden when the read lands, so the selection is dropped. Hiding
    // it later through the filter would not do that.
    EXPECT_EQ(model.selected(), nullptr);
    EXPECT_EQ(model.noneShownText(), "All tables match.");
    model.setHideIdentical(false);
    EXPECT_EQ(model.noneShownText(), "Select a table to see its definition");

    // Still listed, the shown table stays shown across a refresh.
    model.setSelectedTable(QStringLiteral("items"));
    model.refresh();
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_EQ(model.selectedTable(), "items");
}

TEST_F(DDLComparing, SelectsTheFirstListedTableAndFiltersByStatusAndSearch)
{
    compareWith(reply({table("items", DDLStatus::identical), table("orders", DDLStatus::different),
                       table("customer_orders", DDLStatus::sourceOnly),
                       table("audit", DDLStatus::identical, true), table("my orders", DDLStatus::targetOnly)}));
    EXPECT_EQ(engine.lastBody("POST /v1/mappings/ddl-compare"),
              json::Json::parse(R"({"source_connection_id":"c1","source_database":"shop",
                  "target_connection_id":"c2","target_database":"shop_copy"})"));
    // Identical tables are hidden from the start, cosmetic ones included, so items and audit are
    // missing and orders is the first table left to select.
    EXPECT_EQ(names(model.filtered()), (std::vector<std::string>{"orders", "customer_orders", "my orders"}));
    EXPECT_EQ(model.selectedTable(), "orders");

    struct Case {
        QString search;
        bool hide;
        std::vector<std::string> listed;
    };
    // Search ignores case and matches anywhere in the name. With its leading space, " orders" fits
    // only "my orders", where a trimmed search would find three tables; "it" finds items and also
    // audit, by its last two letters.
    const Case cases[] = {
        {"ORD", true, {"orders", "customer_orders", "my orders"}},
        {" orders", true, {"my orders"}}, // never trimmed
        {"", false, {"items", "orders", "customer_orders", "audit", "my orders"}},
        {"it", false, {"items", "audit"}},
    };
    // One model serves every case, so both the search and the hide flag are set each time and
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        model.setSearch(c.search);
        model.setHideIdentical(c.hide);
        EXPECT_EQ(names(model.filtered()), c.listed) << c.search.toStdString();
    }
    // The shown table stays while the list leaves it out.
    EXPECT_EQ(model.selectedTable(), "orders");
    ASSERT_TRUE(model.selected());
    EXPECT_EQ(model.selected()->table, "orders");
    const QVariantMap shown = model.selectedValue();
    EXPECT_EQ(shown["sourceLines"].toList().size(), 3);
    // Line numbers start at 1, so the fifth and last target line carries 5.
    EXPECT_EQ(shown["targetLines"].toList().last().toMap()["number"], 5);
    EXPECT_TRUE(shown["targetLines"].toList()[2].toMap()["differs"].toBool());
}

TEST_F(DDLComparing, AllIdenticalSelectsNothingAndShowingThemSelectsNothingEither)
{
    compareWith(reply({table("a", DDLStatus::identical), table("b", DDLStatus::identical, true)},
                      DDLSummary{2, 0, 0, 0, 1}));
    EXPECT_TRUE(model.filtered().empty());
    EXPECT_FALSE(model.selectedTable());
    // Showing the identical tables lists both but selects neither: the first table is picked when
    // a read lands, not when the filter changes.
    model.setHideIdentical(false);
    EXPECT_EQ(model.filtered().size(), 2u);
    EXPECT_FALSE(model.selected());
    EXPECT_EQ(model.cosmeticText(), "1 matched after ignoring counters and redundant charsets");
    EXPECT_EQ(model.rows()[1].toMap()["pill"], "Cosmetic");
}

TEST_F(DDLComparing, SelectionIsTheFirstTableOfThatExactName)
{
    DDLComparison second = table("dup", DDLStatus::different);
    // Gives the second entry other lines, so the two tables named dup differ in content as well as
    // in position.
    second.sourceLines = {{"second", false}};
    compareWith(reply({table("dup", DDLStatus::different), second}));
    model.setSelectedTable(QStringLiteral("dup"));
    // Comparing addresses shows both that the first match wins and that selected() points into the
    // stored report instead of a copy. Don't hold that pointer across a later read.
    EXPECT_EQ(model.selected(), &model.report()->tables[0]);
    // Selecting is case-sensitive, unlike the search.
    model.setSelectedTable(QStringLiteral("DUP"));
    EXPECT_FALSE(model.selected());
}

TEST_F(DDLComparing, FailuresStayAndKeepTheEarlierReport)
{
    compareWith(reply({table("orders", DDLStatus::different)}));
    // The 502 arrives after a good report. The error is set, while the tables and the selection of
    // the first read stay as they were.
    compareWith(apiError("The source is unreachable."), 502);
    EXPECT_EQ(model.error(), "The source is unreachable.");
    EXPECT_EQ(model.report()->tables.size(), 1u);
    EXPECT_EQ(model.selectedTable(), "orders");

    // A later successful download leaves the failure's text.
    engine.route("GET /v1/connections/c2/ddl", 200, "CREATE TABLE t (id int);\n");
    // The spy is set up before the download starts, so the signal can't be missed.
    QSignalSpy ready(&model, &DDLModel::scriptReady);
    model.download("c2", "shop_copy", "target");
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    EXPECT_EQ(model.error(), "The source is unreachable.");
}

TEST_F(DDLComparing, ADownloadProposesTheNameAndWritesTheScriptAsSent)
{
    // Backticks, indentation, a trailing comment and the final line break would each show a script
    // that was reformatted on its way to the file.
    const std::string script = "CREATE TABLE `t` (\n  `id` int\n);\n-- kept as sent\n";
    engine.route("GET /v1/connections/c1/ddl", 200, script);
    QSignalSpy ready(&model, &DDLModel::scriptReady);
    model.download("c1", "shop", "source");
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    EXPECT_EQ(ready[0][0].toString(), "source");
    // The proposed name is made of the database and the side, as in shop and source.
    EXPECT_EQ(ready[0][1].toString(), "shop-source.sql");
    // The sent line includes the query, although the route above was registered by its path alone.
    EXPECT_EQ(engine.sent().back(), "GET /v1/connections/c1/ddl?database=shop&format=sql");
    QTemporaryDir dir;
    // The side picks which downloaded script to write, so the model has to keep the text after
    // scriptReady has fired.
    ASSERT_TRUE(model.saveScript("source", QUrl::fromLocalFile(dir.filePath("shop-source.sql"))));
    QFile file(dir.filePath("shop-source.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), script);

    // Routing the same path again replaces the earlier reply, so the second download fails where
    // the first succeeded.
    engine.route("GET /v1/connections/c1/ddl", 500, apiError("The server refused SHOW CREATE TABLE."));
    QSignalSpy failed(&model, &DDLModel::downloadFailed);
    model.download("c1", "shop", "source");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(model.error(), "The server refused SHOW CREATE TABLE.");
}

TEST(DDLWording, SubtitleAndDialectNoteFollowEngineFamilies)
{
    struct Case {
        DatabaseEngine source, target;
        QString subtitle;
        QString note;
    };
    // Families decide, not versions: MySQL 8 with Percona 8, and MySQL 5.7 with MySQL 8, get the
    // plain subtitle and no note. MariaDB counts as a family apart from MySQL, so that pair gets
    // the longer subtitle and the dialect note.
    const Case cases[] = {
        {DatabaseEngine::mysql8, DatabaseEngine::percona8,
         "Table-by-table CREATE TABLE differences between shop and shop_copy.", ""},
        {DatabaseEngine::mysql57, DatabaseEngine::mysql8,
         "Table-by-table CREATE TABLE differences between shop and shop_copy.", ""},
        {DatabaseEngine::mariadb11, DatabaseEngine::mysql8,
         "shop on MariaDB 11 against shop_copy on MySQL 8. These engines describe some definitions differently.",
         "MariaDB and MySQL spell some definitions differently \u2014 this may be dialect rather than drift."},
        {DatabaseEngine::mysql8, DatabaseEngine::postgres16,
         "shop on MySQL 8 against shop_copy on PostgreSQL 16. These engines describe some definitions differently.",
         "MySQL and PostgreSQL spell some definitions differently \u2014 this may be dialect rather than drift."},
    };
    for (const Case& c : cases) {
        const DDLRequest request{"c1", "shop", "c2", "shop_copy", c.source, c.target};
        EXPECT_EQ(plantext::ddlSubtitle(request), c.subtitle);
        // value_or turns a missing note into empty text, so a case with "" passes for either.
        EXPECT_EQ(plantext::dialectNote(request).value_or(QString()), c.note);
    }
    const DDLRequest request{"c1", "shop", "c2", "shop_copy", DatabaseEngine::mysql8, DatabaseEngine::mysql8};
    // The id is built from the connections and databases only; the two engines don't appear in it.
    EXPECT_EQ(request.id(), "c1/shop->c2/shop_copy");
    EXPECT_EQ(DDLRequest::fromVariant(request.toVariant()), request);
    EXPECT_EQ(ddlScriptFileName("shop", "target"), "shop-target.sql");
}

} // namespace
} // namespace pindrel::test
