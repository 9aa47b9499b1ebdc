/*
 * Checks how the schema, database and table lookups build their targets and decode their replies,
 * using a fake engine that records each request. Three encodings meet here: connection ids and
 * database names as path segments, the database as a query value, and the project as a stricter
 * query value. A reply that lacks its main list is an error, never an empty result.
 */
#include "client/schema/SchemaRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const std::string kSchema = R"({"name":"shop","tables":[]})";
const std::string kTables = R"({"tables":[{"name":"orders","columns":3,"row_estimate":10,"has_key":false}]})";

} // namespace

TEST(SchemaRoutes, Schema)
{
    EngineFixture f;
    f.reply(200, kSchema);
    EXPECT_EQ(schema(f.client, "c1", "shop").name, "shop");
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/connections/c1/schema?database=shop");
    EXPECT_EQ(f.last().body, "");

    // The database value cannot add query parameters.
    schema(f.client, "c1", "a&b=c+d;e f/g?h#i%");
    // Characters that could split or end the value, or be read as a space, are escaped: & becomes
    // %26 and + becomes %2B. The slash and question mark stay, as both are legal inside a query.
    EXPECT_EQ(f.last().target, "/v1/connections/c1/schema?database=a%26b%3Dc%2Bd%3Be%20f/g?h%23i%25");
    schema(f.client, "c1", "s_1-x.y~z:w@v");
    EXPECT_EQ(f.last().target, "/v1/connections/c1/schema?database=s_1-x.y~z:w@v");

    f.reply(200, R"({"name":"shop"})");
    EXPECT_EQ(failureOf([&] { schema(f.client, "c1", "shop"); }), "decoding: the required key \"tables\" is missing");
}

TEST(SchemaRoutes, Databases)
{
    EngineFixture f;
    f.reply(200, R"({"databases":["shop","crm"]})");
    EXPECT_EQ(databases(f.client, "c1", "p-1"), (std::vector<std::string>{"shop", "crm"}));
    EXPECT_EQ(f.last().method, "GET");
    // The project value is encoded more strictly than the database value above: its hyphen becomes
    // %2D, while the database keeps its own.
    EXPECT_EQ(f.last().target, "/v1/connections/c1/databases?project=p%2D1");
    f.reply(200, "{}");
    EXPECT_EQ(failureOf([&] { databases(f.client, "c1", "p"); }), "decoding: the required key \"databases\" is missing");
}

TEST(SchemaRoutes, Tables)
{
    EngineFixture f;
    f.reply(200, kTables);
    const auto list = tables(f.client, "c1", "shop", "p_1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "orders");
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/connections/c1/databases/shop/tables?project=p%5F1");

    // The database name stays one path segment.
    const std::pair<std::string, std::string> names[] = {
        {"a/b", "a%2Fb"}, {"a?b", "a%3Fb"}, {"a#b", "a%23b"}, {"50%", "50%25"}, {"a b", "a%20b"},
        {"..", "%2E%2E"}, {"x$&'()*+,=:@-._~", "x$&'()*+,=:@-._~"},
    };
    // A bare ".." has to be escaped although dots are otherwise kept, because as a whole segment
    // it would mean one level up and could lead to another route.
    for (const auto& [name, segment] : names) {
        tables(f.client, "c1", name, "p");
        EXPECT_EQ(f.last().target, "/v1/connections/c1/databases/" + segment + "/tables?project=p") << name;
    }

    f.reply(200, "{}");
    EXPECT_EQ(failureOf([&] { tables(f.client, "c1", "shop", "p"); }), "decoding: the required key \"tables\" is missing");
    // For a rejection failureOf reports the engine's code, not its message.
    f.reply(404, R"({"code":"unknown_database","message":"No such database.","recoverable":false})");
    EXPECT_EQ(failureOf([&] { tables(f.client, "c1", "shop", "p"); }), "rejected: unknown_database");
}

TEST(SchemaRoutes, AConnectionIdCanNoLongerChangeTheRoute)
{
    EngineFixture f;
    const std::string id = "c/1?x#y%z w";
    // The percent sign in the id becomes %25, so an id that already looks encoded is not decoded
    // into something else. All three routes must produce this same segment.
    const std::string segment = "c%2F1%3Fx%23y%25z%20w";
    f.reply(200, kSchema);
    schema(f.client, id, "shop");
    EXPECT_EQ(f.last().target, "/v1/connections/" + segment + "/schema?database=shop");
    f.reply(200, R"({"databases":[]})");
    databases(f.client, id, "p");
    EXPECT_EQ(f.last().target, "/v1/connections/" + segment + "/databases?project=p");
    f.reply(200, kTables);
    tables(f.client, id, "shop", "p");
    EXPECT_EQ(f.last().target, "/v1/connections/" + segment + "/databases/shop/tables?project=p");
}
