/*
 * Builds the JSON replies that the schema change tests decode, break and write back. Small
 * builders are nested into larger ones: a change goes into the plan, plan and permissions into the
 * plan envelope, a failed result into the apply envelope. Each call returns a new value, so a test
 * may alter its copy freely.
 */
#pragma once

#include "records/json/JsonWrite.h"

namespace pindrel::test {

inline json::Json schemaChangeJson()
{
    return json::Json::parse(R"({"kind":"drop_column","impact":"destructive","table":"orders","column":"legacy_code",
        "sql":"ALTER TABLE `orders` DROP COLUMN `legacy_code`","rationale":"The column is not on the source",
        "risk":"Drops 4,200 non-empty values","rows_affected_estimate":4200,
        "cross_engine_risk":"MariaDB keeps the column until the table is rebuilt"})");
}

inline json::Json planJson()
{
    // Has no risk key, while the rewrite below has an empty risk, so tests can tell absent from
    // empty.
    json::Json additive = json::Json::parse(R"({"kind":"add_column","impact":"additive","table":"customers",
        "column":"nickname","sql":"ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL",
        "rationale":"The column exists on the source","rows_affected_estimate":0})");
    // The estimate of 12500000000 does not fit in 32 bits.
    json::Json rewrite = json::Json::parse(R"({"kind":"modify_column","impact":"rewrite","table":"orders",
        "column":"total","sql":"ALTER TABLE `orders` MODIFY `total` decimal(14,2) NOT NULL",
        "rationale":"The source column is wider","risk":"","rows_affected_estimate":12500000000})");
    // Tests address the destructive change as /plan/changes/2, so the order of the three entries
    // matters.
    json::Json plan = {{"direction", "source → target"}, {"changes", json::Json::array({additive, rewrite, schemaChangeJson()})}};
    plan["notes"] = json::Json::array({"Foreign keys are left as they are"});
    plan["from_label"] = "shop (prod-mysql)";
    plan["to_label"] = "warehouse (dw-pg)";
    return plan;
}

inline json::Json permissionsJson()
{
    return json::Json::parse(R"({"user":"sync@%","missing":["ALTER","DROP"],"error":"","can_apply":false})");
}

inline json::Json planEnvelopeJson()
{
    return json::Json{{"plan", planJson()},
                      {"permissions", permissionsJson()},
                      {"destination_connection_id", "c-tgt"},
                      {"destination_database", "warehouse"}};
}

inline json::Json applyResultJson()
{
    return json::Json::parse(R"({"sql":"ALTER TABLE `orders` DROP COLUMN `legacy_code`","table":"orders",
        "impact":"destructive","ok":false,"error":"Lock wait timeout exceeded","skipped":false,"duration_ms":50012})");
}

inline json::Json applyEnvelopeJson()
{
    json::Json ok = json::Json::parse(R"({"sql":"ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL",
        "table":"customers","impact":"additive","ok":true,"skipped":false,"duration_ms":31})");
    json::Json skipped = json::Json::parse(R"({"sql":"ALTER TABLE `x` DROP COLUMN `y`","table":"x",
        "impact":"destructive","ok":true,"skipped":true,"duration_ms":0})");
    // The results hold one applied, one failed and one skipped statement, yet the summary says 7
    // applied. The mismatch lets a test show that the counts come from the summary.
    return json::Json{{"results", json::Json::array({ok, applyResultJson(), skipped})},
                      {"summary", {{"applied", 7}, {"failed", 1}, {"skipped", 1}}},
                      {"complete", false}};
}

} // namespace pindrel::test
