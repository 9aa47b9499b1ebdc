/*
 * Verifies the mapping records against realistic replies: how they decode, which message a damaged
 * key gives, what they write, and how their identities, hashes and counts behave. Tests take a
 * fixture from MappingFixtures.h, change their own copy and pass it through the shared helpers, so
 * an edit to a fixture can shift expectations in several tests at once. Error tests join generated
 * rows for missing and null keys with handwritten rows for wrong values. The counting test links
 * both ends, since counting the decoded mapping must give the decoded summary.
 */
#include "records/mapping/Mapping.h"
#include "records/mapping/MappingSummary.h"
#include "records/mapping/TypeFinding.h"
#include "records/mapping/Drift.h"
#include "tests/records/mapping/MappingFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace pindrel;
using namespace pindrel::test;

TEST(MappingRecords, DecodesARealisticMapping)
{
    const Mapping m = decoded<Mapping>(mappingJson());
    ASSERT_EQ(m.pairs.size(), 2u);
    const TablePair& orders = m.pairs[0];
    EXPECT_EQ(orders.sourceTable, "orders");
    EXPECT_EQ(orders.filter, "created_at > '2024-01-01'");
    EXPECT_EQ(orders.rowEstimate, 12500000000); // beyond 32 bits
    ASSERT_EQ(orders.columns.size(), 2u);
    EXPECT_EQ(orders.columns[0].sourceType, "bigint unsigned");
    EXPECT_TRUE(orders.columns[0].key);
    // The warnings are an optional list, so their presence is asserted before the list is
    // dereferenced, and the size before it is indexed.
    ASSERT_TRUE(orders.warnings);
    ASSERT_EQ(orders.warnings->size(), 2u);
    EXPECT_EQ((*orders.warnings)[0].severity, WarningSeverity::error);
    EXPECT_EQ((*orders.warnings)[0].column, "total");
    EXPECT_EQ((*orders.warnings)[1].severity, WarningSeverity::warn);
    EXPECT_EQ((*orders.warnings)[1].column, std::nullopt);
    EXPECT_EQ((*orders.warnings)[1].remedy, std::nullopt);
    // The two warnings split into one error and one warn, and the second of the two columns is not
    // included, so each of these counts is 1.
    EXPECT_EQ(orders.errorCount(), 1);
    EXPECT_EQ(orders.warnCount(), 1);
    EXPECT_EQ(orders.includedColumnCount(), 1);
    EXPECT_TRUE(orders.isPaired());

    const TablePair& audit = m.pairs[1];
    EXPECT_FALSE(audit.isPaired());
    // audit_log came without a "warnings" key, so the optional is empty, and both counts must
    // still answer 0.
    EXPECT_FALSE(audit.warnings);
    EXPECT_EQ(audit.errorCount(), 0);
    EXPECT_EQ(audit.warnCount(), 0);
}

TEST(MappingRecords, RequiredKeysFailWithTheirNames)
{
    // "warnings" is left out of the keys for a pair, and "column" and "remedy" out of those for a
    // warning, because they are optional and their absence is no error.
    std::vector<Breakage> cases = missingAndNull("", {"pairs"});
    for (const auto& b : missingAndNull("/pairs/0", {"selected", "filter", "columns", "source_table", "target_table",
                                                     "row_estimate"},
                                        "pairs[0]"))
        cases.push_back(b);
    for (const auto& b : missingAndNull("/pairs/0/columns/1", {"included", "key", "expression", "cast", "source_column",
                                                               "target_column", "source_type", "target_type"},
                                        "pairs[0].columns[1]"))
        cases.push_back(b);
    for (const auto& b : missingAndNull("/pairs/0/warnings/0", {"severity", "code", "table", "message"},
                                        "pairs[0].warnings[0]"))
        cases.push_back(b);
    // Optional keys still need the right type when they are present, as "warnings" and "column"
    // show. A fraction such as 2.5 is a number but not a whole one, so it has a message of its
    // own. The accepted severity is "warn", so "warning" is unknown.
    const std::vector<Breakage> wrongTypes = {
        {"", "pairs", json::Json::object(), "pairs: expected an array, found an object"},
        {"/pairs/0", "selected", 1, "pairs[0].selected: expected a Boolean, found a number"},
        {"/pairs/0", "row_estimate", 2.5, "pairs[0].row_estimate: expected a whole number, found 2.5"},
        {"/pairs/0", "row_estimate", "12", "pairs[0].row_estimate: expected an integer, found a string"},
        {"/pairs/0", "warnings", "none", "pairs[0].warnings: expected an array, found a string"},
        {"/pairs/0/columns/0", "included", "true", "pairs[0].columns[0].included: expected a Boolean, found a string"},
        {"/pairs/0/columns/0", "cast", 3, "pairs[0].columns[0].cast: expected a string, found a number"},
        {"/pairs/0/warnings/0", "severity", "warning", "pairs[0].warnings[0].severity: unknown value \"warning\""},
        {"/pairs/0/warnings/0", "severity", "Error", "pairs[0].warnings[0].severity: unknown value \"Error\""},
        {"/pairs/0/warnings/0", "column", 7, "pairs[0].warnings[0].column: expected a string, found a number"},
    };
    cases.insert(cases.end(), wrongTypes.begin(), wrongTypes.end());
    expectBreakages<Mapping>(mappingJson(), cases);
}

TEST(MappingRecords, ReadingStopsAtTheFirstKeyOfTheKeyList)
{
    // The column pair's key list starts with "included", not with the first field.
    json::Json column = columnPairJson();
    column.erase("source_column");
    column.erase("included");
    EXPECT_EQ(decodeFailure<ColumnPair>(column.dump()), "the required key \"included\" is missing");
    // Three keys are missing here, and "selected" is reported although it was erased last, because
    // it is read before the other two.
    json::Json pair = tablePairJson();
    pair.erase("source_table");
    pair.erase("row_estimate");
    pair.erase("selected");
    EXPECT_EQ(decodeFailure<TablePair>(pair.dump()), "the required key \"selected\" is missing");
}

TEST(MappingRecords, WritesWhatItReadsInKeyOrder)
{
    expectRoundTrip<Mapping>(mappingJson());
    expectRoundTrip<MappingSummary>(summaryJson());
    expectRoundTrip<TypeFinding>(typeFindingJson());
    expectRoundTrip<Drift>(driftJson());
    // The bare variants prove that an absent optional key stays absent after writing.
    json::Json bareFinding = typeFindingJson();
    bareFinding.erase("remedy");
    expectRoundTrip<TypeFinding>(bareFinding);
    json::Json bareDrift = driftJson();
    bareDrift.erase("column");
    expectRoundTrip<Drift>(bareDrift);
}

TEST(MappingRecords, AbsentOptionalsAreLeftOutNeverNull)
{
    // A null list must decode as absent and then disappear from the output.
    json::Json pair = tablePairJson();
    pair["warnings"] = nullptr;
    pair["columns"] = json::Json::array();
    const json::Json written = decoded<TablePair>(pair).toJson();
    EXPECT_FALSE(written.contains("warnings"));
    // The search runs over the entire text, so no string in the fixture may contain the letters
    // "null".
    EXPECT_EQ(written.dump().find("null"), std::string::npos);

    // An empty list is a value in its own right and is written as [], unlike the null above.
    pair["warnings"] = json::Json::array();
    EXPECT_EQ(decoded<TablePair>(pair).toJson()["warnings"], json::Json::array());

    // One key is null and the other is missing, and both have to be left out. The first key
    // written is "severity", as in the record's key order.
    json::Json warning = warningJson();
    warning["column"] = nullptr;
    warning.erase("remedy");
    const json::Json w = decoded<MappingWarning>(warning).toJson();
    EXPECT_FALSE(w.contains("column"));
    EXPECT_FALSE(w.contains("remedy"));
    EXPECT_EQ(w.begin().key(), "severity");
}

TEST(MappingRecords, NoWarningsAndEmptyWarningsDiffer)
{
    // No list and an empty list are different values. Unequal values may share a hash in general,
    // but this test requires these two to differ, so the hash has to take the presence of the list
    // into account.
    json::Json none = tablePairJson();
    none.erase("warnings");
    json::Json empty = tablePairJson();
    empty["warnings"] = json::Json::array();
    const TablePair a = decoded<TablePair>(none);
    const TablePair b = decoded<TablePair>(empty);
    EXPECT_NE(a, b);
    EXPECT_NE(std::hash<TablePair>{}(a), std::hash<TablePair>{}(b));
    EXPECT_EQ(a, decoded<TablePair>(none));
    EXPECT_EQ(std::hash<TablePair>{}(a), std::hash<TablePair>{}(decoded<TablePair>(none)));
}

TEST(MappingRecords, PairedMeansANonEmptyTargetName)
{
    // A new pair has no target name and is unpaired. A single blank already counts as a name, so
    // nothing is trimmed.
    TablePair p;
    EXPECT_FALSE(p.isPaired());
    p.targetTable = " ";
    EXPECT_TRUE(p.isPaired());
}

TEST(MappingRecords, IdentitiesCanCollide)
{
    // Only the message differs, so both warnings give the same id() text while they compare
    // unequal. A container keyed by that text alone would merge them.
    MappingWarning a = decoded<MappingWarning>(warningJson());
    MappingWarning b = a;
    b.message = "another text";
    EXPECT_EQ(a.id(), "type_narrowing-orders-total");
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    // Without a column the expected text keeps its last hyphen, so the parts stay in their places.
    a.column.reset();
    EXPECT_EQ(a.id(), "type_narrowing-orders-");

    // For a drift the expected text joins kind, side, table and column with hyphens, and again
    // ends in a hyphen when the column is absent.
    Drift d = decoded<Drift>(driftJson());
    EXPECT_EQ(d.id(), "column_added-source-orders-note");
    d.column.reset();
    EXPECT_EQ(d.id(), "column_added-source-orders-");
}

TEST(MappingRecords, OnlyCarriedExactlyIsNoProblem)
{
    // Only the exact text "carried" is free of a problem. A capital letter, a trailing blank, an
    // empty verdict or an unfamiliar word counts as one, so a new verdict shows up as a problem by
    // default.
    for (const auto& [verdict, problem] : std::vector<std::pair<std::string, bool>>{
             {"carried", false}, {"Carried", true}, {"carried ", true}, {"narrowed", true}, {"", true}}) {
        TypeFinding f{verdict, "s", std::nullopt};
        EXPECT_EQ(f.isProblem(), problem) << verdict;
    }
}

TEST(MappingRecords, TypeFindingsAndDriftsFailOnBadKeys)
{
    std::vector<Breakage> findings = missingAndNull("", {"verdict", "summary"});
    findings.push_back({"", "remedy", false, "remedy: expected a string, found a Boolean"});
    expectBreakages<TypeFinding>(typeFindingJson(), findings);

    // "column" is missing from this list because it is optional; its wrong type is tested
    // separately. The number 0 is not accepted as false.
    std::vector<Breakage> drifts = missingAndNull("", {"kind", "side", "table", "detail", "applied", "blocking"});
    drifts.push_back({"", "applied", 0, "applied: expected a Boolean, found a number"});
    drifts.push_back({"", "column", json::Json::array(), "column: expected a string, found an array"});
    expectBreakages<Drift>(driftJson(), drifts);

    // All six counts are required. A fraction and a Boolean get different messages, as 1.5 is a
    // number that is not whole while true is no number.
    std::vector<Breakage> summaries = missingAndNull("", {"pairs", "selected", "columns", "warnings", "errors", "unpaired"});
    summaries.push_back({"", "errors", 1.5, "errors: expected a whole number, found 1.5"});
    summaries.push_back({"", "pairs", true, "pairs: expected an integer, found a Boolean"});
    expectBreakages<MappingSummary>(summaryJson(), summaries);
}

TEST(MappingRecords, OptionalKeysReadAsAbsentWhenMissingOrNull)
{
    // The callback receives the key that was made absent, so it can check the matching member. The
    // records below have one optional key each and ignore that argument.
    expectOptionalAbsent<MappingWarning>(warningJson(), {"column", "remedy"}, [](const MappingWarning& w, const std::string& key) {
        EXPECT_EQ(key == "column" ? w.column : w.remedy, std::nullopt);
    });
    expectOptionalAbsent<TypeFinding>(typeFindingJson(), {"remedy"},
                                      [](const TypeFinding& f, const std::string&) { EXPECT_FALSE(f.remedy); });
    expectOptionalAbsent<Drift>(driftJson(), {"column"}, [](const Drift& d, const std::string&) { EXPECT_FALSE(d.column); });
}

TEST(MappingSummaryCounting, CountsSelectedPairsOnly)
{
    EXPECT_EQ(MappingSummary::counting(Mapping{}), MappingSummary{});

    const Mapping m = decoded<Mapping>(mappingJson());
    EXPECT_EQ(MappingSummary::counting(m), decoded<MappingSummary>(summaryJson()));

    Mapping unselected = m;
    // With orders deselected only the pair count of 2 and the unpaired count of 1 remain, because
    // those two cover every pair, selected or not.
    unselected.pairs[0].selected = false;
    EXPECT_EQ(MappingSummary::counting(unselected), (MappingSummary{2, 0, 0, 0, 0, 1}));

    // Both pairs are now selected and both columns of orders included, which gives 2 selected and
    // 2 columns. audit_log has no columns or warnings to add, and it still counts as unpaired.
    Mapping allIn = m;
    allIn.pairs[0].columns[1].included = true;
    allIn.pairs[1].selected = true;
    EXPECT_EQ(MappingSummary::counting(allIn), (MappingSummary{2, 2, 2, 1, 1, 1}));
}

TEST(MappingRecords, HashesFollowEquality)
{
    const ColumnPair c = decoded<ColumnPair>(columnPairJson());
    ColumnPair other = c;
    EXPECT_EQ(std::hash<ColumnPair>{}(c), std::hash<ColumnPair>{}(other));
    other.cast = "text";
    EXPECT_NE(c, other);
    // The two equal drifts must collapse into one entry, which works only if their hashes agree as
    // well as their comparison.
    std::unordered_set<Drift> drifts{decoded<Drift>(driftJson()), decoded<Drift>(driftJson())};
    EXPECT_EQ(drifts.size(), 1u);
    std::unordered_set<TypeFinding> notes{decoded<TypeFinding>(typeFindingJson())};
    EXPECT_TRUE(notes.contains(decoded<TypeFinding>(typeFindingJson())));
}
