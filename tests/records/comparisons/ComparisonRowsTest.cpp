/*
 * Pins how difference kinds and pages of differing rows are read, compared and written back. The
 * decoding tests start from the shared fixture texts, edit a parsed copy and decode the dumped
 * result, so a variant departs from a valid reply only in the keys it edits. Expected error texts
 * include the path to the bad value, so rewording a decoder message fails here.
 */
#include "records/comparisons/ComparisonRows.h"
#include "tests/records/comparisons/ComparisonRowFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(DifferenceKind, CasesInOrderWithTheirSides)
{
    struct Case {
        DifferenceKind kind;
        std::string raw, title;
        bool source, target;
        std::int64_t count;
    };
    ComparisonTable table;
    // The three counts differ, so a differenceCount that picks the wrong field cannot pass by
    // chance.
    table.differing = 3;
    table.missing = 12;
    table.extra = 2;
    const Case cases[] = {
        {DifferenceKind::update, "update", "To be updated", true, true, 3},
        {DifferenceKind::insert, "insert", "To be inserted", true, false, 12},
        {DifferenceKind::delete_, "delete", "To be deleted", false, true, 2},
    };
    // The index ties this table to allDifferenceKinds, so reordering that list fails even if the
    // texts still match.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allDifferenceKinds[i], c.kind);
        EXPECT_EQ(json::toText(c.kind), c.raw);
        EXPECT_EQ(json::fromText<DifferenceKind>(c.raw), c.kind);
        EXPECT_EQ(title(c.kind), c.title);
        EXPECT_EQ(showsSource(c.kind), c.source);
        EXPECT_EQ(showsTarget(c.kind), c.target);
        EXPECT_EQ(differenceCount(table, c.kind), c.count);
    }
    // Matching is exact: another letter case, an unknown word and an empty text all give no kind.
    for (const char* other : {"Update", "DELETE", "upsert", ""})
        EXPECT_FALSE(json::fromText<DifferenceKind>(other)) << other;
}

TEST(ComparisonRows, KeysAreStrictAndWrittenBackInOrder)
{
    checkRecordKeys<ComparisonRowPage>(kPage, {});
    checkRecordKeys<ComparisonRow>(kRow, {"source", "target"});
    checkRecordKeys<RowsIncluded>(R"({"changed":1,"excluded":37})", {});
}

TEST(ComparisonRows, NullsStayDistinctFromEmptyTexts)
{
    const auto page = DaemonClient::decodeBody<ComparisonRowPage>(kPage);
    // The fixture keeps 1000 of 2500 found rows, hence truncated.
    EXPECT_TRUE(page.truncated());
    ASSERT_EQ(page.rows.size(), 1u);
    const ComparisonRow& row = page.rows[0];
    EXPECT_EQ(row.id(), R"(["17",null])");
    EXPECT_EQ(row.key, (RowValues{"17", std::nullopt}));
    ASSERT_TRUE(row.source);
    EXPECT_FALSE(row.source->at(0));
    EXPECT_EQ(row.source->at(1), std::optional<std::string>(""));
    EXPECT_NE(row.source->at(0), row.source->at(1));

    auto j = nlohmann::json::parse(kRow);
    // A null side and a missing side both decode to an unset optional, unlike a list that merely
    // holds a null.
    j["source"] = nullptr;
    j.erase("target");
    const auto oneSided = DaemonClient::decodeBody<ComparisonRow>(j.dump());
    EXPECT_FALSE(oneSided.source);
    EXPECT_FALSE(oneSided.target);
    j["key"] = {"17", 18};
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<ComparisonRow>(j.dump()); }),
              "key[1]: expected a string, found a number");
}

TEST(ComparisonRows, PageShapes)
{
    auto j = nlohmann::json::parse(kPage);
    j["rows"] = nlohmann::json::array();
    j["kept"] = 40;
    j["found"] = 40;
    // An unknown kind is kept as text here, although fromText rejects it.
    j["kind"] = "renamed";
    const auto page = DaemonClient::decodeBody<ComparisonRowPage>(j.dump());
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.truncated());
    EXPECT_EQ(page.kind, "renamed");
    // Found below kept (39 against 40) does not count as truncated either.
    j["found"] = 39;
    EXPECT_FALSE(DaemonClient::decodeBody<ComparisonRowPage>(j.dump()).truncated());
    j["rows"] = nlohmann::json::parse("[" + kRow + "]");
    j["rows"][0].erase("key_json");
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<ComparisonRowPage>(j.dump()); }),
              "rows[0]: the required key \"key_json\" is missing");
}
