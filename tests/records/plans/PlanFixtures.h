/*
 * Builds the JSON that the plan record tests decode: a full saved plan, a minimal one, an
 * expression result and a pair of hooks. The values are returned by copy, so tests can edit them
 * freely.
 */
#pragma once

#include "records/json/JsonWrite.h"
#include "tests/records/mapping/MappingFixtures.h"

namespace pindrel::test {

/// A plan as the engine lists it, every key present, in its key order.
inline json::Json savedPlanJson()
{
    json::Json plan = json::Json::parse(R"({"id":"p-7f3a","name":"Shop to warehouse"})");
    plan["mapping"] = mappingJson();
    plan["summary"] = summaryJson();
    json::Json rest = json::Json::parse(R"({"before_sql":"SET FOREIGN_KEY_CHECKS=0;","after_sql":"ANALYZE TABLE orders;",
        "source_connection_id":"c-src","source_database":"shop","target_connection_id":"c-tgt",
        "target_database":"warehouse","updated_at":"2024-05-01T10:00:00Z","reconciled_at":"2024-05-02T08:30:00.250Z",
        "last_drift_count":2,"last_drift_blocking":true,"last_unmanaged_tables":3})");
    // Copying key by key places these after mapping and summary, which keeps the engine's order; a
    // single literal could not include the two nested fixtures.
    for (auto& [key, value] : rest.items())
        plan[key] = value;
    return plan;
}

/// A plan with only its required keys.
inline json::Json barePlanJson()
{
    return json::Json::parse(R"({"id":"p-1","name":"Bare","source_connection_id":"c-src","source_database":"shop",
        "target_connection_id":"c-tgt","target_database":"warehouse","updated_at":"2024-05-01T10:00:00Z"})");
}

inline json::Json expressionResultJson()
{
    // The second sample has no value key, which covers a column whose value is absent.
    return json::Json::parse(R"({"ok":true,"result":"ALICE@EXAMPLE.COM","sample":[{"column":"email",
        "value":"alice@example.com"},{"column":"nickname"}],"row_found":true})");
}

inline json::Json planHooksJson()
{
    // Inside the raw string \n is a JSON escape, so the decoded SQL holds a real line break.
    return json::Json::parse(R"({"before_sql":"SET @a = 1;\nSET @b = 2;","after_sql":"","before_statements":2,
        "after_statements":0})");
}

} // namespace pindrel::test
