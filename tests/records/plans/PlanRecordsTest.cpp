/*
 * Checks how saved plans, expression results and plan hooks are decoded and written, which error
 * texts bad keys produce, and what the records derive from their fields. Tests take a JSON
 * fixture, change some keys and pass it to shared helpers that decode it, collect the failure text
 * or check the round trip. The error texts are compared in full, so rewording a decoder message
 * means changing the tables here.
 */
#include "records/plans/ExpressionResult.h"
#include "records/plans/PlanHooks.h"
#include "records/plans/SavedPlan.h"
#include "tests/support/RecordTesting.h"
#include "tests/records/plans/PlanFixtures.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

// Dereferences the parse result without a check, so the text must be a valid RFC 3339 timestamp.
Timestamp planTime(const char* text) { return *parseTimestamp(text); }

} // namespace

TEST(SavedPlanRecord, DecodesEveryField)
{
    const SavedPlan p = decoded<SavedPlan>(savedPlanJson());
    EXPECT_EQ(p.id, "p-7f3a");
    EXPECT_EQ(p.name, "Shop to warehouse");
    EXPECT_EQ(p.sourceConnectionID, "c-src");
    EXPECT_EQ(p.sourceDatabase, "shop");
    EXPECT_EQ(p.targetConnectionID, "c-tgt");
    EXPECT_EQ(p.targetDatabase, "warehouse");
    EXPECT_EQ(p.updatedAt, planTime("2024-05-01T10:00:00Z"));
    // The fixture's time ends in .250, so the fraction has to survive decoding; a parser that cut
    // to whole seconds would fail here.
    EXPECT_EQ(p.reconciledAt, planTime("2024-05-02T08:30:00Z") + 250ms);
    EXPECT_EQ(p.lastDriftCount, 2);
    EXPECT_EQ(p.lastDriftBlocking, true);
    EXPECT_EQ(p.lastUnmanagedTables, 3);
    EXPECT_EQ(p.beforeSQL, "SET FOREIGN_KEY_CHECKS=0;");
    EXPECT_EQ(p.afterSQL, "ANALYZE TABLE orders;");
    // ASSERT ends the test here if the mapping is absent, before the next line dereferences it.
    ASSERT_TRUE(p.mapping);
    EXPECT_EQ(p.mapping->pairs.size(), 2u);
    EXPECT_EQ(p.summary->unpaired, 1);

    const SavedPlan bare = decoded<SavedPlan>(barePlanJson());
    EXPECT_FALSE(bare.mapping);
    EXPECT_FALSE(bare.summary);
    EXPECT_FALSE(bare.reconciledAt);
    EXPECT_FALSE(bare.beforeSQL);
}

TEST(SavedPlanRecord, FailsOnBadKeys)
{
    std::vector<Breakage> cases = missingAndNull("", {"id", "name", "source_connection_id", "source_database",
                                                      "target_connection_id", "target_database", "updated_at"});
    // Each row gives the object to edit as a JSON pointer (empty for the root), the key, its new
    // value and the exact message. A value of the wrong type is reported under its own path, as in
    // "reconciled_at: ...". A required key that is missing or null is reported under the path of
    // the object that should hold it, as in "mapping.pairs[0]: ...", and with no path at the root.
    const std::vector<Breakage> wrong = {
        {"", "updated_at", "2024-05-01 10:00:00", "updated_at: not an RFC 3339 timestamp: 2024-05-01 10:00:00"},
        {"", "reconciled_at", 17, "reconciled_at: expected a string, found a number"},
        {"", "last_drift_count", 2.5, "last_drift_count: expected a whole number, found 2.5"},
        {"", "last_drift_blocking", 1, "last_drift_blocking: expected a Boolean, found a number"},
        {"", "id", 42, "id: expected a string, found a number"},
        {"", "summary", json::Json::object(), "summary: the required key \"pairs\" is missing"},
        {"/mapping/pairs/0", "row_estimate", nullptr, "mapping.pairs[0]: the required key \"row_estimate\" is null"},
    };
    cases.insert(cases.end(), wrong.begin(), wrong.end());
    expectBreakages<SavedPlan>(savedPlanJson(), cases);

    // Key-list order: "name" comes before "source_connection_id" and after "id".
    json::Json twoMissing = barePlanJson();
    twoMissing.erase("source_connection_id");
    twoMissing.erase("name");
    // Decoding stops at the first failure, so the second missing key is not mentioned.
    EXPECT_EQ(decodeFailure<SavedPlan>(twoMissing.dump()), "the required key \"name\" is missing");
}

TEST(SavedPlanRecord, OptionalKeysMissingOrNullReadAsNone)
{
    expectOptionalAbsent<SavedPlan>(
        savedPlanJson(),
        {"mapping", "summary", "before_sql", "after_sql", "reconciled_at", "last_drift_count", "last_drift_blocking",
         "last_unmanaged_tables"},
        [](const SavedPlan& p, const std::string& key) {
            // The last branch stands for last_unmanaged_tables without testing the key. A key
            // added to the list above needs its own branch here, or it would be checked against
            // the wrong field.
            const bool absent = key == "mapping"           ? !p.mapping
                : key == "summary"                         ? !p.summary
                : key == "before_sql"                      ? !p.beforeSQL
                : key == "after_sql"                       ? !p.afterSQL
                : key == "reconciled_at"                   ? !p.reconciledAt
                : key == "last_drift_count"                ? !p.lastDriftCount
                : key == "last_drift_blocking"             ? !p.lastDriftBlocking
                                                           : !p.lastUnmanagedTables;
            EXPECT_TRUE(absent);
        });
}

TEST(SavedPlanRecord, WritesItsKeyListAndLeavesAbsentValuesOut)
{
    expectRoundTrip<SavedPlan>(savedPlanJson());
    // The bare plan has none of the optional keys, so writing any of them as null would show up as
    // a difference.
    expectRoundTrip<SavedPlan>(barePlanJson());
}

// Two plans are equal when id and updated_at match. A later check, another drift count or even a
// different name does not make them unequal, so equality cannot tell whether those fields changed.
TEST(SavedPlanRecord, EqualityIsIdAndRevision)
{
    const SavedPlan a = decoded<SavedPlan>(savedPlanJson());
    json::Json rechecked = savedPlanJson();
    rechecked["reconciled_at"] = "2024-06-01T00:00:00Z";
    rechecked["last_drift_count"] = 0;
    rechecked["name"] = "Renamed";
    EXPECT_EQ(a, decoded<SavedPlan>(rechecked));
    // The same instant written with an offset is the same revision.
    json::Json offset = savedPlanJson();
    // 12:00 at +02:00 is 10:00 UTC, the fixture's own updated_at; comparing the text instead of
    // the instant would fail here.
    offset["updated_at"] = "2024-05-01T12:00:00+02:00";
    EXPECT_EQ(a, decoded<SavedPlan>(offset));
    json::Json newer = savedPlanJson();
    // One second later is enough to count as another revision.
    newer["updated_at"] = "2024-05-01T10:00:01Z";
    EXPECT_NE(a, decoded<SavedPlan>(newer));
    json::Json otherID = savedPlanJson();
    otherID["id"] = "p-other";
    EXPECT_NE(a, decoded<SavedPlan>(otherID));
}

// The state is decided in steps. Without reconciled_at the plan was never checked, whatever the
// count says. With it, a count of 0 or none means verified, and unmanaged tables default to 0. Any
// other count, even -1, means the plan differs, and a missing blocking flag reads as false.
TEST(SavedPlanRecord, CheckStateFollowsTheLastCheck)
{
    using CS = SavedPlan::CheckState;
    const Timestamp when = planTime("2024-05-02T08:30:00Z");
    struct Case {
        const char* name;
        // A brace list of pairs that each start with a string becomes a JSON object, so these rows
        // can be walked with items() as key and value.
        json::Json changes;
        CS expected;
    };
    const std::vector<Case> cases = {
        {"never checked despite a count", {{"reconciled_at", nullptr}, {"last_drift_count", 5}}, CS::neverChecked()},
        {"verified, count 0", {{"last_drift_count", 0}, {"last_unmanaged_tables", 3}}, CS::planVerified(when, 3)},
        {"verified, no count", {{"last_drift_count", nullptr}, {"last_unmanaged_tables", 3}}, CS::planVerified(when, 3)},
        {"verified, no unmanaged", {{"last_drift_count", 0}, {"last_unmanaged_tables", nullptr}}, CS::planVerified(when, 0)},
        {"differs, no blocking flag", {{"last_drift_count", 2}, {"last_drift_blocking", nullptr}}, CS::differs(2, false, when)},
        {"differs, blocking", {{"last_drift_count", 2}, {"last_drift_blocking", true}}, CS::differs(2, true, when)},
        {"negative count differs", {{"last_drift_count", -1}, {"last_drift_blocking", false}}, CS::differs(-1, false, when)},
    };
    for (const Case& c : cases) {
        json::Json plan = savedPlanJson();
        // Replaces the fixture's 08:30:00.250 so that the time equals "when" exactly. It must come
        // before the case's own changes, because the first case sets this key to null.
        plan["reconciled_at"] = "2024-05-02T08:30:00Z";
        for (auto& [key, value] : c.changes.items())
            plan[key] = value;
        EXPECT_EQ(decoded<SavedPlan>(plan).checkState(), c.expected) << c.name;
    }
    // The loop relies on equality between states, so these lines confirm that it notices a
    // different time and a different blocking flag.
    EXPECT_NE(CS::planVerified(when, 0), CS::planVerified(when + 1s, 0));
    EXPECT_NE(CS::differs(2, false, when), CS::differs(2, true, when));
}

TEST(ExpressionResultRecord, DecodesAndDerivesNull)
{
    const ExpressionResult r = decoded<ExpressionResult>(expressionResultJson());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, "ALICE@EXAMPLE.COM");
    EXPECT_FALSE(r.isNull());
    ASSERT_TRUE(r.sample);
    ASSERT_EQ(r.sample->size(), 2u);
    EXPECT_EQ((*r.sample)[0], (SampleValue{"email", "alice@example.com"}));
    // The nickname sample came without a value key, which decodes to an empty optional and not to
    // an empty string.
    EXPECT_EQ((*r.sample)[1].value, std::nullopt);
    EXPECT_TRUE(r.rowFound);

    json::Json nullResult = expressionResultJson();
    nullResult["result"] = nullptr;
    // A successful evaluation without a result means that the expression yielded SQL NULL.
    EXPECT_TRUE(decoded<ExpressionResult>(nullResult).isNull());
    const json::Json failed = json::Json::parse(R"({"ok":false,"error":"Unknown column 'x'","row_found":true})");
    const ExpressionResult f = decoded<ExpressionResult>(failed);
    // This reply has no result either, but ok is false, so it counts as an error and not as a
    // NULL.
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(f.error, "Unknown column 'x'");
    EXPECT_FALSE(f.sample);
}

TEST(ExpressionResultRecord, FailsOnBadKeysAndRoundTrips)
{
    std::vector<Breakage> cases = missingAndNull("", {"ok", "row_found"});
    cases.push_back({"", "result", 12, "result: expected a string, found a number"});
    cases.push_back({"", "sample", json::Json::object(), "sample: expected an array, found an object"});
    cases.push_back({"/sample/0", "column", nullptr, "sample[0]: the required key \"column\" is null"});
    // The path goes down to the value itself, through the array index, because here the type is
    // wrong rather than a required key absent.
    cases.push_back({"/sample/0", "value", 3, "sample[0].value: expected a string, found a number"});
    expectBreakages<ExpressionResult>(expressionResultJson(), cases);

    expectRoundTrip<ExpressionResult>(expressionResultJson());
    expectRoundTrip<ExpressionResult>(json::Json::parse(R"({"ok":false,"error":"boom","row_found":false})"));

    // A sample value missing and one that is null read alike.
    const auto missing = decoded<SampleValue>(json::Json::parse(R"({"column":"a"})"));
    const auto null = decoded<SampleValue>(json::Json::parse(R"({"column":"a","value":null})"));
    EXPECT_EQ(missing, null);
    // Equal values must have equal hashes, or an unordered container could hold both.
    EXPECT_EQ(std::hash<SampleValue>{}(missing), std::hash<SampleValue>{}(null));
    // An empty string is a real value and must stay distinct from NULL, in equality and in the
    // hash. Unequal values may in general share a hash, so the next line asks for more than the
    // standard does.
    EXPECT_NE(missing, (SampleValue{"a", ""}));
    EXPECT_NE(std::hash<SampleValue>{}(missing), std::hash<SampleValue>{}(SampleValue{"a", ""}));
}

TEST(PlanHooksRecord, DecodesFailsAndRoundTrips)
{
    const PlanHooks h = decoded<PlanHooks>(planHooksJson());
    EXPECT_EQ(h.beforeSQL, "SET @a = 1;\nSET @b = 2;");
    // All four hook keys are required, so a plan with no closing SQL sends an empty string and a
    // count of 0. In SavedPlan the matching SQL keys are optional instead.
    EXPECT_EQ(h.afterSQL, "");
    EXPECT_EQ(h.beforeStatements, 2);
    EXPECT_EQ(h.afterStatements, 0);

    std::vector<Breakage> cases = missingAndNull("", {"before_sql", "after_sql", "before_statements", "after_statements"});
    // A number sent as text is refused, not converted.
    cases.push_back({"", "after_statements", "0", "after_statements: expected an integer, found a string"});
    cases.push_back({"", "before_sql", false, "before_sql: expected a string, found a Boolean"});
    expectBreakages<PlanHooks>(planHooksJson(), cases);
    expectRoundTrip<PlanHooks>(planHooksJson());
}
