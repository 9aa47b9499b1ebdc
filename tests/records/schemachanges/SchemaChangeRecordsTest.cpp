/*
 * Follows schema changes through both replies: a plan envelope becomes a SchemaChangeReport and an
 * apply envelope an ApplyReport, each through report(). The fixtures give valid JSON; the failure
 * tests collect lists of single breakages with their expected messages and run them against a
 * whole envelope, so the path in each message is checked too. Other tests cover identity against
 * equality, the exact texts of the enums, the statement sent for applying, and writing records
 * back as they were read.
 */
#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/ApplyStatement.h"
#include "records/schemachanges/ChangeDirection.h"
#include "records/schemachanges/SchemaChangeReport.h"
#include "tests/support/RecordTesting.h"
#include "tests/records/schemachanges/SchemaChangeFixtures.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace pindrel;
using namespace pindrel::test;

TEST(SchemaChangeRecords, DecodesAPlanReply)
{
    const SchemaChangeReport r = decoded<PlanEnvelope>(planEnvelopeJson()).report();
    EXPECT_EQ(r.destinationConnectionID, "c-tgt");
    EXPECT_EQ(r.destinationDatabase, "warehouse");
    EXPECT_EQ(r.plan.direction, "source → target");
    EXPECT_EQ(r.plan.fromLabel, "shop (prod-mysql)");
    EXPECT_EQ(r.plan.toLabel, "warehouse (dw-pg)");
    EXPECT_EQ(r.plan.notes, (std::vector<std::string>{"Foreign keys are left as they are"}));
    ASSERT_EQ(r.plan.changes.size(), 3u);
    const SchemaChange& drop = r.plan.changes[2];
    EXPECT_EQ(drop.kind, "drop_column");
    EXPECT_EQ(drop.impact, ChangeImpact::destructive);
    EXPECT_TRUE(drop.isDestructive());
    EXPECT_EQ(drop.column, "legacy_code");
    EXPECT_EQ(drop.rationale, "The column is not on the source");
    EXPECT_EQ(drop.risk, "Drops 4,200 non-empty values");
    EXPECT_EQ(drop.rowsAffected, 4200);
    EXPECT_EQ(drop.crossEngineRisk, "MariaDB keeps the column until the table is rebuilt");
    EXPECT_EQ(r.plan.changes[1].rowsAffected, 12500000000);
    // The key is absent in the first change and an empty text in the second; decoding must keep
    // them apart.
    EXPECT_EQ(r.plan.changes[0].risk, std::nullopt);
    EXPECT_EQ(r.plan.changes[1].risk, "");

    EXPECT_EQ(r.permissions.user, "sync@%");
    EXPECT_EQ(r.permissions.missing, (std::vector<std::string>{"ALTER", "DROP"}));
    EXPECT_FALSE(r.permissions.canApply);

    // The fixture has one change of each impact, so each count is 1.
    EXPECT_EQ(r.counts(), (SchemaChangeReport::Counts{1, 1, 1}));
    ASSERT_EQ(r.plan.destructiveChanges().size(), 1u);
    EXPECT_EQ(r.plan.destructiveChanges()[0], drop);
}

TEST(SchemaChangeRecords, PlanWithoutChangesCountsZero)
{
    json::Json e = planEnvelopeJson();
    e["plan"]["changes"] = json::Json::array();
    const SchemaChangeReport r = decoded<PlanEnvelope>(e).report();
    EXPECT_EQ(r.counts(), (SchemaChangeReport::Counts{0, 0, 0}));
    EXPECT_TRUE(r.plan.destructiveChanges().empty());
}

TEST(SchemaChangeRecords, PlanReplyFailsOnBadKeys)
{
    // The arguments are the JSON pointer of an object, its required keys and, further down, the
    // path expected in front of the message. The cases cover each key once left out and once set
    // to null.
    std::vector<Breakage> cases = missingAndNull("", {"plan", "permissions", "destination_connection_id", "destination_database"});
    for (const auto& b : missingAndNull("/plan", {"direction", "changes", "notes", "from_label", "to_label"}, "plan"))
        cases.push_back(b);
    for (const auto& b : missingAndNull("/plan/changes/2", {"kind", "impact", "table", "sql", "rationale",
                                                            "rows_affected_estimate"},
                                        "plan.changes[2]"))
        cases.push_back(b);
    // can_apply stands alone here, since user, missing and error may be absent.
    for (const auto& b : missingAndNull("/permissions", {"can_apply"}, "permissions"))
        cases.push_back(b);
    // Each row gives the object's pointer, the key, the bad value and the expected message. Impact
    // texts match by exact case. 9.3e18 is a floating-point number above the signed 64-bit limit
    // of about 9.22e18, so it is refused like 1.5.
    const std::vector<Breakage> wrong = {
        {"/plan/changes/2", "impact", "Destructive", "plan.changes[2].impact: unknown value \"Destructive\""},
        {"/plan/changes/2", "impact", "drop", "plan.changes[2].impact: unknown value \"drop\""},
        {"/plan/changes/2", "rows_affected_estimate", 1.5, "plan.changes[2].rows_affected_estimate: expected a whole number, found 1.5"},
        {"/plan/changes/2", "rows_affected_estimate", 9.3e18, "plan.changes[2].rows_affected_estimate: expected a whole number, found 9.3e+18"},
        {"/plan/changes/2", "risk", 1, "plan.changes[2].risk: expected a string, found a number"},
        {"/plan", "notes", json::Json::array({"ok", nullptr}), "plan.notes[1]: expected a string, found null"},
        {"/permissions", "can_apply", "yes", "permissions.can_apply: expected a Boolean, found a string"},
        {"/permissions", "missing", "ALTER", "permissions.missing: expected an array, found a string"},
    };
    cases.insert(cases.end(), wrong.begin(), wrong.end());
    expectBreakages<PlanEnvelope>(planEnvelopeJson(), cases);

    // Several missing keys: the first in reading order is named ("error" is read before "can_apply").
    json::Json permissions = permissionsJson();
    permissions.erase("can_apply");
    permissions["error"] = 3;
    EXPECT_EQ(decodeFailure<ChangePermissions>(permissions.dump()), "error: expected a string, found a number");
    json::Json plan = planJson();
    // to_label is removed first, yet notes is named: the order of reading decides, not the order
    // of removal.
    plan.erase("to_label");
    plan.erase("notes");
    EXPECT_EQ(decodeFailure<SchemaChangePlan>(plan.dump()), "the required key \"notes\" is missing");
}

TEST(SchemaChangeRecords, PermissionsWithOnlyTheVerdictAreValid)
{
    const ChangePermissions p = decoded<ChangePermissions>(json::Json::parse(R"({"can_apply":false})"));
    EXPECT_FALSE(p.user);
    EXPECT_FALSE(p.missing); // absent, not an empty list
    EXPECT_FALSE(p.error);
    expectOptionalAbsent<ChangePermissions>(permissionsJson(), {"user", "missing", "error"},
                                            [](const ChangePermissions& q, const std::string& key) {
                                                // The callback gets the record and the name of the
                                                // key, and picks the field that must be unset.
                                                EXPECT_TRUE(key == "user" ? !q.user : key == "missing" ? !q.missing : !q.error);
                                            });
}

TEST(SchemaChangeRecords, ChangeIdentityAndEquality)
{
    SchemaChange a = decoded<SchemaChange>(schemaChangeJson());
    SchemaChange b = a;
    // The rationale is not part of id(), but equality compares it.
    b.rationale = "another reason";
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id().rfind("drop_column-orders-legacy_code-", 0), 0u) << a.id();
    a.column.reset();
    // An unset column leaves its place empty, which shows as two hyphens in a row.
    EXPECT_EQ(a.id().rfind("drop_column-orders--", 0), 0u) << a.id();
    b.sql += " ";
    // Comparing from the last hyphen on leaves the kind, table and column texts aside; one extra
    // space in the SQL is enough to change that ending.
    EXPECT_NE(a.id().substr(a.id().rfind('-')), b.id().substr(b.id().rfind('-')));

    // Two separately decoded but equal changes must have the same hash, or the set could hold
    // both.
    std::unordered_set<SchemaChange> set{decoded<SchemaChange>(schemaChangeJson()), decoded<SchemaChange>(schemaChangeJson())};
    EXPECT_EQ(set.size(), 1u);
}

TEST(SchemaChangeRecords, ImpactTitlesAndDirections)
{
    EXPECT_EQ(title(ChangeImpact::additive), "Additive");
    EXPECT_EQ(title(ChangeImpact::rewrite), "Rewrite");
    EXPECT_EQ(title(ChangeImpact::destructive), "Destructive");
    EXPECT_EQ(allChangeDirections.size(), 2u);
    EXPECT_EQ(allChangeDirections[0], ChangeDirection::sourceToTarget);
    EXPECT_EQ(json::toText(ChangeDirection::sourceToTarget), "source_to_target");
    EXPECT_EQ(json::toText(ChangeDirection::targetToSource), "target_to_source");
    EXPECT_EQ(json::fromText<ChangeDirection>("target_to_source"), ChangeDirection::targetToSource);
    // Text must match the written form exactly; another capital or the enumerator's own name gives
    // no value.
    EXPECT_EQ(json::fromText<ChangeDirection>("Target_to_source"), std::nullopt);
    EXPECT_EQ(json::fromText<ChangeDirection>("sourceToTarget"), std::nullopt);
}

TEST(SchemaChangeRecords, ApplyStatementAlwaysWritesFourKeys)
{
    // authorised is false and still has to be written, not dropped as a default.
    const ApplyStatement s{"ALTER TABLE `orders` DROP COLUMN `legacy_code`", ChangeImpact::destructive, "orders", false};
    EXPECT_EQ(s.toJson().dump(),
              R"({"sql":"ALTER TABLE `orders` DROP COLUMN `legacy_code`","impact":"destructive","table":"orders","authorised":false})");
    expectRoundTrip<ApplyStatement>(s.toJson());
    std::vector<Breakage> cases = missingAndNull("", {"sql", "impact", "table", "authorised"});
    // The text "true" is not converted to a Boolean.
    cases.push_back({"", "authorised", "true", "authorised: expected a Boolean, found a string"});
    expectBreakages<ApplyStatement>(s.toJson(), cases);
}

TEST(SchemaChangeRecords, DecodesAnApplyReplyWithTheEnginesCounts)
{
    const ApplyReport r = decoded<ApplyEnvelope>(applyEnvelopeJson()).report();
    ASSERT_EQ(r.results.size(), 3u);
    // The counts are the engine's, not counted from the results.
    EXPECT_EQ(r.applied, 7);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_FALSE(r.complete);
    const ApplyResult& failed = r.results[1];
    EXPECT_EQ(failed.table, "orders");
    EXPECT_EQ(failed.impact, ChangeImpact::destructive);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Lock wait timeout exceeded");
    EXPECT_EQ(failed.durationMS, 50012);
    EXPECT_FALSE(r.results[0].error);
    // A skipped statement has ok set too, so ok alone does not tell that a statement was applied.
    EXPECT_TRUE(r.results[2].skipped && r.results[2].ok);

    // The duration is outside id() but inside equality and hash, so the same statement reported
    // with 50012 ms and with 1 ms keeps one identity yet compares unequal.
    ApplyResult again = failed;
    again.durationMS = 1;
    EXPECT_EQ(failed.id(), again.id());
    EXPECT_NE(failed, again);
    EXPECT_NE(std::hash<ApplyResult>{}(failed), std::hash<ApplyResult>{}(again));
}

TEST(SchemaChangeRecords, ApplyReplyFailsOnBadKeys)
{
    std::vector<Breakage> cases = missingAndNull("", {"results", "summary", "complete"});
    for (const auto& b : missingAndNull("/summary", {"applied", "failed", "skipped"}, "summary"))
        cases.push_back(b);
    // The error key is not in this list because a result without it is valid, like the first one
    // in the fixture.
    for (const auto& b : missingAndNull("/results/1", {"sql", "table", "impact", "ok", "skipped", "duration_ms"}, "results[1]"))
        cases.push_back(b);
    // An optional key may be absent or null, but a present value of another type still fails.
    cases.push_back({"/results/1", "error", false, "results[1].error: expected a string, found a Boolean"});
    cases.push_back({"/results/1", "impact", "Rewrite", "results[1].impact: unknown value \"Rewrite\""});
    cases.push_back({"/summary", "skipped", "1", "summary.skipped: expected an integer, found a string"});
    expectBreakages<ApplyEnvelope>(applyEnvelopeJson(), cases);
}

TEST(SchemaChangeRecords, WriteWhatTheyRead)
{
    expectRoundTrip<PlanEnvelope>(planEnvelopeJson());
    expectRoundTrip<ApplyEnvelope>(applyEnvelopeJson());
    // Without its optional keys, the change must be written back without them too, not with nulls.
    json::Json bare = schemaChangeJson();
    bare.erase("column");
    bare.erase("risk");
    bare.erase("cross_engine_risk");
    expectRoundTrip<SchemaChange>(bare);
    expectRoundTrip<ChangePermissions>(json::Json::parse(R"({"can_apply":true})"));
    // A null error decodes to an unset one and the key is then left out, so the written text
    // differs from the input and a plain round trip comparison would not hold.
    json::Json nullError = applyResultJson();
    nullError["error"] = nullptr;
    EXPECT_FALSE(decoded<ApplyResult>(nullError).toJson().contains("error"));
}
