/*
 * Builds schema change plans, and the JSON replies a fake engine gives for them. The results of
 * change go into report, which wraps them in a plan with the permission to apply granted, and
 * planReply turns that report into the body of a plan route. applyReply does not follow from a
 * plan: its one result is fixed.
 */
#pragma once
// Small schema-change plans for the model tests.

#include "records/schemachanges/SchemaChangeReport.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::test {

inline SchemaChange change(ChangeImpact impact, std::string table, std::string sql,
                           std::optional<std::string> risk = std::nullopt, std::int64_t rows = 0)
{
    SchemaChange c;
    // Only destructive is told apart here, so a rewrite also gets the kind add_column.
    c.kind = impact == ChangeImpact::destructive ? "drop_column" : "add_column";
    c.impact = impact;
    c.table = std::move(table);
    c.sql = std::move(sql);
    c.risk = std::move(risk);
    c.rowsAffected = rows;
    return c;
}

inline SchemaChangeReport report(std::vector<SchemaChange> changes, std::string database = "shop")
{
    SchemaChangeReport r;
    r.plan.direction = "Source → Target";
    r.plan.fromLabel = "shop on prod";
    r.plan.toLabel = "shop_copy on dw";
    r.plan.changes = std::move(changes);
    r.permissions.canApply = true;
    r.destinationConnectionID = "c2";
    r.destinationDatabase = std::move(database);
    return r;
}

inline std::string planReply(const SchemaChangeReport& r)
{
    return PlanEnvelope{r.plan, r.permissions, r.destinationConnectionID, r.destinationDatabase}.toJson().dump();
}

inline std::string applyReply(bool complete = true)
{
    return R"({"results":[{"sql":"ALTER TABLE a ADD x int","table":"a","impact":"additive","ok":true,"skipped":false,
        "duration_ms":4}],"summary":{"applied":1,"failed":0,"skipped":0},"complete":)"
        + std::string(complete ? "true" : "false") + "}";
}

} // namespace pindrel::test
