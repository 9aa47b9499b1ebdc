/*
 * Checks that DDL comparison replies decode into typed records, fail with exact messages when
 * damaged, and survive being written and read again. Small builders nest one comparison and one
 * summary into a well-formed envelope, and a test either reads that envelope as it stands or
 * changes its own copy first. Whole replies are decoded as DDLEnvelope, whose report() gives the
 * tables and the summary together. The templates that decode, break and round-trip a record come
 * from the shared test support header, so the tests supply JSON and expectations.
 */
#include "records/ddl/DDLReport.h"
#include "records/ddl/TableDDL.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The statements differ in the type of `id` alone, so the middle entry of each line list has
// differs set and the outer two do not. The J delimiter is needed because the SQL contains a
// parenthesis followed by a quote, which would end a plain raw string.
json::Json comparisonJson()
{
    return json::Json::parse(R"J({"table":"orders","status":"different",
        "source_sql":"CREATE TABLE `orders` (\n  `id` bigint NOT NULL\n)",
        "target_sql":"CREATE TABLE `orders` (\n  `id` int NOT NULL\n)",
        "source_lines":[{"text":"CREATE TABLE `orders` (","differs":false},{"text":"  `id` bigint NOT NULL","differs":true},{"text":")","differs":false}],
        "target_lines":[{"text":"CREATE TABLE `orders` (","differs":false},{"text":"  `id` int NOT NULL","differs":true},{"text":")","differs":false}],
        "cosmetic_only":false})J");
}

// The five counts are all different, so a decoder that mixed up two keys would fail the checks on
// the summary.
json::Json ddlSummaryJson()
{
    return json::Json::parse(R"J({"identical":12,"different":1,"cosmetic":3,"source_only":2,"target_only":0})J");
}

json::Json envelopeJson()
{
    return json::Json{{"tables", json::Json::array({comparisonJson()})}, {"summary", ddlSummaryJson()}};
}

} // namespace

TEST(DDLRecords, DecodesAComparison)
{
    const DDLReport r = decoded<DDLEnvelope>(envelopeJson()).report();
    // ASSERT stops the test here on a wrong size, before the next line indexes into the list.
    ASSERT_EQ(r.tables.size(), 1u);
    const DDLComparison& t = r.tables[0];
    EXPECT_EQ(t.table, "orders");
    EXPECT_EQ(t.status, DDLStatus::different);
    EXPECT_EQ(t.sourceSQL, "CREATE TABLE `orders` (\n  `id` bigint NOT NULL\n)");
    ASSERT_EQ(t.sourceLines.size(), 3u);
    EXPECT_TRUE(t.sourceLines[1].differs);
    EXPECT_EQ(t.targetLines[1].text, "  `id` int NOT NULL");
    EXPECT_FALSE(t.cosmeticOnly);
    EXPECT_EQ(r.summary.identical, 12);
    EXPECT_EQ(r.summary.different, 1);
    EXPECT_EQ(r.summary.cosmetic, 3);
    EXPECT_EQ(r.summary.sourceOnly, 2);
    EXPECT_EQ(r.summary.targetOnly, 0);

    // Each pass swaps the status text in a fresh comparison, which ties every wire spelling to its
    // enumerator.
    for (const auto& [text, status] : std::vector<std::pair<std::string, DDLStatus>>{
             {"identical", DDLStatus::identical}, {"different", DDLStatus::different},
             {"source_only", DDLStatus::sourceOnly}, {"target_only", DDLStatus::targetOnly}}) {
        json::Json c = comparisonJson();
        c["status"] = text;
        EXPECT_EQ(decoded<DDLComparison>(c).status, status);
    }
}

TEST(DDLRecords, EmptyReportIsNoError)
{
    // The zero counts are spelled out because a summary key may not be left out, even when there
    // is nothing to report.
    const json::Json empty = {{"tables", json::Json::array()},
                              {"summary", json::Json::parse(R"J({"identical":0,"different":0,"cosmetic":0,"source_only":0,"target_only":0})J")}};
    const DDLReport r = decoded<DDLEnvelope>(empty).report();
    EXPECT_TRUE(r.tables.empty());
    EXPECT_EQ(r.summary.cosmetic, 0);
}

TEST(DDLRecords, FailsOnBadKeys)
{
    // The first argument points to the object to damage, the list names its keys, and the last
    // argument is the path expected in front of the message. At the root both paths are empty.
    std::vector<Breakage> cases = missingAndNull("", {"tables", "summary"});
    for (const auto& b : missingAndNull("/tables/0", {"table", "status", "source_sql", "target_sql", "source_lines",
                                                      "target_lines", "cosmetic_only"},
                                        "tables[0]"))
        cases.push_back(b);
    for (const auto& b : missingAndNull("/summary", {"identical", "different", "cosmetic", "source_only", "target_only"},
                                        "summary"))
        cases.push_back(b);
    for (const auto& b : missingAndNull("/tables/0/source_lines/1", {"text", "differs"}, "tables[0].source_lines[1]"))
        cases.push_back(b);
    // Each row gives the object, the key, the replacement value and the full message. "Identical"
    // is refused because status texts match by case, and "1" because a string is not converted to
    // a number.
    const std::vector<Breakage> wrong = {
        {"/tables/0", "status", "renamed", "tables[0].status: unknown value \"renamed\""},
        {"/tables/0", "status", "Identical", "tables[0].status: unknown value \"Identical\""},
        {"/tables/0", "cosmetic_only", "false", "tables[0].cosmetic_only: expected a Boolean, found a string"},
        {"/tables/0/target_lines/0", "text", 5, "tables[0].target_lines[0].text: expected a string, found a number"},
        {"/summary", "different", "1", "summary.different: expected an integer, found a string"},
        {"", "tables", json::Json::object(), "tables: expected an array, found an object"},
    };
    cases.insert(cases.end(), wrong.begin(), wrong.end());
    expectBreakages<DDLEnvelope>(envelopeJson(), cases);

    // The first missing key in reading order is named: "status" is read right after "table".
    json::Json c = comparisonJson();
    c.erase("cosmetic_only");
    c.erase("status");
    EXPECT_EQ(decodeFailure<DDLComparison>(c.dump()), "the required key \"status\" is missing");
    // "cosmetic" is erased second but named in the error, so the order of reading decides and not
    // the order of erasing.
    json::Json s = ddlSummaryJson();
    s.erase("source_only");
    s.erase("cosmetic");
    EXPECT_EQ(decodeFailure<DDLSummary>(s.dump()), "the required key \"cosmetic\" is missing");
}

TEST(DDLRecords, SummaryIsUsedAsSent)
{
    // The list still holds one table while the count says 40, so the summary must be passed on and
    // not recounted from the tables.
    json::Json e = envelopeJson();
    e["summary"]["different"] = 40;
    EXPECT_EQ(decoded<DDLEnvelope>(e).report().summary.different, 40);
}

TEST(DDLRecords, LinesCompareByTextAndFlag)
{
    // Equality, hash and id() have to agree: two lines with the same text and flag match in all
    // three, while a changed flag alone is enough to separate them.
    const DDLLine a{"  `id` int", true};
    const DDLLine same{"  `id` int", true};
    const DDLLine flag{"  `id` int", false};
    EXPECT_EQ(a, same);
    EXPECT_EQ(a.id(), same.id());
    EXPECT_EQ(std::hash<DDLLine>{}(a), std::hash<DDLLine>{}(same));
    EXPECT_NE(a, flag);
    EXPECT_NE(a.id(), flag.id());
}

TEST(DDLRecords, WriteWhatTheyRead)
{
    expectRoundTrip<DDLEnvelope>(envelopeJson());
    expectRoundTrip<DDLComparison>(comparisonJson());
    expectRoundTrip<DDLSummary>(ddlSummaryJson());
    const json::Json table = json::Json::parse(R"J({"table":"orders","sql":"CREATE TABLE orders (id int)"})J");
    expectRoundTrip<TableDDL>(table);
    EXPECT_EQ(decoded<TableDDL>(table).id(), "orders");
    expectBreakages<TableDDL>(table, missingAndNull("", {"table", "sql"}));
}
