/*
 * Checks that the records describing databases, tables and columns are read strictly and written
 * back in a fixed key order. Tests start from a valid JSON text, use with and without to change
 * one spot by its JSON pointer, and compare the exact failure message, including the path to the
 * bad value. The rest covers identity against equality and hashing, and the envelopes that wrap
 * lists of tables or database names.
 */
#include "records/schema/DatabasesEnvelope.h"
#include "records/schema/DiscoveredDatabase.h"
#include "records/schema/SourceTable.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The raw string needs its own delimiter because decimal(10,2)" contains the two characters that
// would end a plain one. The second table lists its keys in another order than the first and has
// no columns, and the first column carries a "default" key that has no field in DiscoveredColumn;
// the text must decode all the same.
const std::string kSchema = R"json({"name":"shop","tables":[
 {"name":"orders","engine":"InnoDB","row_estimate":120000,"primary_key":["id"],"columns":[
  {"name":"id","ordinal":1,"data_type":"bigint","column_type":"bigint unsigned","nullable":false,"primary_key":true,"generated":false,"default":null},
  {"name":"total","ordinal":2,"data_type":"decimal","column_type":"decimal(10,2)","nullable":true,"primary_key":false,"generated":true}]},
 {"name":"audit","engine":"MyISAM","columns":[],"primary_key":[],"row_estimate":9223372036854775807}]})json";

// Keys stand in the order toJson writes them, which differs from the field order of
// DiscoveredColumn, so the text can be compared byte for byte after a round trip.
const std::string kColumn = R"({"name":"id","ordinal":1,"nullable":false,"generated":false,"data_type":"bigint","column_type":"bigint unsigned","primary_key":true})";

} // namespace

TEST(DiscoveredDatabase, ReadsARealisticReply)
{
    const auto db = json::decode<DiscoveredDatabase>(kSchema);
    EXPECT_EQ(db.name, "shop");
    ASSERT_EQ(db.tables.size(), 2u);
    const DiscoveredTable& orders = db.tables[0];
    EXPECT_EQ(orders.id(), "orders");
    EXPECT_EQ(orders.engine, "InnoDB");
    EXPECT_EQ(orders.rowEstimate, 120000);
    EXPECT_EQ(orders.primaryKey, std::vector<std::string>{"id"});
    ASSERT_EQ(orders.columns.size(), 2u);
    EXPECT_EQ(orders.columns[0], (DiscoveredColumn{"id", 1, "bigint", "bigint unsigned", false, true, false}));
    EXPECT_TRUE(orders.columns[1].nullable);
    EXPECT_TRUE(orders.columns[1].generated);
    const DiscoveredTable& audit = db.tables[1];
    EXPECT_TRUE(audit.columns.empty());
    EXPECT_TRUE(audit.primaryKey.empty()); // a table without a primary key is valid
    // 9223372036854775807 is the largest signed 64-bit value and must survive exactly; going
    // through a double would round it.
    EXPECT_EQ(audit.rowEstimate, INT64_MAX);
}

TEST(DiscoveredDatabase, OneBadMemberFailsTheWholeReply)
{
    // A missing or null required key is reported against the object that should hold it, as in
    // tables[1]; a value of the wrong type is reported with its own path, as in
    // tables[0].row_estimate. An empty tables array is valid and gives "decoded".
    const struct {
        std::string body;
        std::string failure;
    } cases[] = {
        {without(kSchema, "/tables/1/row_estimate"), "tables[1]: the required key \"row_estimate\" is missing"},
        {with(kSchema, "/tables/0/row_estimate", "1.5"), "tables[0].row_estimate: expected a whole number, found 1.5"},
        {with(kSchema, "/tables/0/row_estimate", "18446744073709551615"),
         "tables[0].row_estimate: the number is outside the 64-bit integer range"},
        {with(kSchema, "/tables/0/columns/1/nullable", "null"), "tables[0].columns[1]: the required key \"nullable\" is null"},
        {with(kSchema, "/tables/0/columns/0/ordinal", R"("1")"), "tables[0].columns[0].ordinal: expected an integer, found a string"},
        {with(kSchema, "/tables/0/columns/0/generated", "0"), "tables[0].columns[0].generated: expected a Boolean, found a number"},
        {with(kSchema, "/tables/0/primary_key", R"("id")"), "tables[0].primary_key: expected an array, found a string"},
        {with(kSchema, "/tables/0/primary_key", "null"), "tables[0]: the required key \"primary_key\" is null"},
        {without(kSchema, "/tables/0/engine"), "tables[0]: the required key \"engine\" is missing"},
        {with(kSchema, "/tables", "null"), "the required key \"tables\" is null"},
        {without(kSchema, "/name"), "the required key \"name\" is missing"},
        {with(kSchema, "/tables", "[]"), "decoded"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeFailure<DiscoveredDatabase>(c.body), c.failure) << c.body;
}

TEST(DiscoveredColumn, ReadsInKeyListOrder)
{
    // Several keys missing: the first of the key list is named, not the first field.
    EXPECT_EQ(decodeFailure<DiscoveredColumn>(without(without(kColumn, "/data_type"), "/generated")),
              "the required key \"generated\" is missing");
    EXPECT_EQ(json::decode<DiscoveredColumn>(kColumn).toJson().dump(), kColumn);
    EXPECT_FALSE(json::decode<DiscoveredColumn>(with(kColumn, "/nullable", "false")).nullable);
}

TEST(DiscoveredTable, IdentityEqualityAndHash)
{
    const auto db = json::decode<DiscoveredDatabase>(kSchema);
    DiscoveredColumn twin = db.tables[0].columns[0];
    // id() stays the same when the ordinal goes from 1 to 7, but equality and hash take the
    // ordinal in.
    twin.ordinal = 7;
    EXPECT_EQ(twin.id(), db.tables[0].columns[0].id());
    EXPECT_NE(twin, db.tables[0].columns[0]);
    EXPECT_NE(twin.hash(), db.tables[0].columns[0].hash());

    DiscoveredTable copy = db.tables[0];
    EXPECT_EQ(copy, db.tables[0]);
    EXPECT_EQ(std::hash<DiscoveredTable>{}(copy), std::hash<DiscoveredTable>{}(db.tables[0]));
    // Column order counts: the same two columns swapped make a different table with a different
    // hash.
    std::swap(copy.columns[0], copy.columns[1]);
    EXPECT_NE(copy, db.tables[0]);
    EXPECT_NE(copy.hash(), db.tables[0].hash());
    // The set relies on std::hash and operator== agreeing: equal tables must hash alike.
    const std::unordered_set<DiscoveredTable> set(db.tables.begin(), db.tables.end());
    EXPECT_EQ(set.size(), 2u);

    // Written back with the key lists, every field present.
    const std::string written = db.tables[0].toJson().dump();
    // rfind with position 0 can match just at the start of the text, so this is a prefix test.
    EXPECT_EQ(written.rfind(R"({"name":"orders","engine":"InnoDB","columns":[{"name":"id","ordinal":1,"nullable":false,)", 0), 0u);
    EXPECT_EQ(json::decode<DiscoveredTable>(written), db.tables[0]);
    EXPECT_EQ(json::decode<DiscoveredDatabase>(db.toJson().dump()).tables, db.tables);
}

TEST(SourceTable, ReadsStrictlyInEnvelopes)
{
    // 5000000000 is above 4294967295, so the estimate has to be held in more than 32 bits.
    const std::string table = R"({"name":"orders","columns":12,"row_estimate":5000000000,"has_key":true})";
    const auto t = json::decode<SourceTable>(table);
    EXPECT_EQ(t, (SourceTable{"orders", 12, 5000000000, true}));
    EXPECT_EQ(t.toJson().dump(), table);
    const struct {
        std::string body;
        std::string failure;
    } cases[] = {
        {without(table, "/name"), "the required key \"name\" is missing"},
        {with(table, "/columns", "null"), "the required key \"columns\" is null"},
        {with(table, "/row_estimate", "2.5"), "row_estimate: expected a whole number, found 2.5"},
        {with(table, "/has_key", R"("yes")"), "has_key: expected a Boolean, found a string"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeFailure<SourceTable>(c.body), c.failure) << c.body;

    EXPECT_EQ(json::decode<TablesEnvelope>(R"({"tables":[)" + table + "]}").tables, std::vector<SourceTable>{t});
    EXPECT_EQ(decodeFailure<TablesEnvelope>("{}"), "the required key \"tables\" is missing");
    // A failure inside the list carries the element's index in front, here tables[0].
    EXPECT_EQ(decodeFailure<TablesEnvelope>(R"({"tables":[)" + without(table, "/has_key") + "]}"),
              "tables[0]: the required key \"has_key\" is missing");
    EXPECT_EQ((TablesEnvelope{{t}}).toJson().dump(), R"({"tables":[)" + table + "]}");

    // The names come back as sent, "b" before "a", so decoding does not sort.
    EXPECT_EQ(json::decode<DatabasesEnvelope>(R"({"databases":["b","a"]})").databases, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(decodeFailure<DatabasesEnvelope>(R"({"databases":null})"), "the required key \"databases\" is null");
    EXPECT_EQ((DatabasesEnvelope{{"x"}}).toJson().dump(), R"({"databases":["x"]})");
}
