/*
 * Builds comparison records, turns them into the JSON the engine would send, and scripts them as
 * replies on a RouteEngine. CompareEngine's setters return the engine itself, so a test can chain
 * them, and calling one again changes what later requests get. With a status other than 200 the
 * reply is an error text, and the records passed in are not sent.
 */
#pragma once
// Records and a fake engine for the Compare screen's tests.

#include "records/comparisons/Comparison.h"
#include "records/comparisons/ComparisonRows.h"
#include "tests/support/RouteEngine.h"

#include <string>
#include <vector>

namespace pindrel::test {

inline Comparison comparisonRun(const std::string& runID, const std::string& state)
{
    Comparison c;
    c.runID = runID;
    c.planID = "plan-1";
    c.name = "shop \u2192 shop_copy";
    c.planName = "Shop";
    c.state = state;
    c.liveHere = true;
    c.sourceDatabase = "shop";
    c.targetDatabase = "shop_copy";
    return c;
}

// The total is derived from the three counts so that they cannot disagree: 2 missing, 1 differing
// and 3 extra give 6 differences.
inline ComparisonTable comparedTable(const std::string& name, std::int64_t missing, std::int64_t differing,
                                     std::int64_t extra, const std::string& state = "succeeded")
{
    ComparisonTable t;
    t.sourceTable = name;
    t.targetTable = name;
    t.state = state;
    t.missing = missing;
    t.differing = differing;
    t.extra = extra;
    t.differences = missing + differing + extra;
    return t;
}

inline std::string runsBody(const std::vector<Comparison>& runs)
{
    json::Json list = json::Json::array();
    for (const Comparison& c : runs)
        list.push_back(c.toJson());
    return json::Json{{"runs", list}}.dump();
}

// Ids count from 1, so plansBody(2) holds plan-1 and plan-2, and plan-1 is the plan
// comparisonRun() refers to. The same count gives the same body each time, which lets a test
// reload without a change.
inline std::string plansBody(int count)
{
    json::Json list = json::Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(json::Json{{"id", "plan-" + std::to_string(i + 1)},
                                  {"name", "Plan " + std::to_string(i + 1)},
                                  {"source_connection_id", "c1"},
                                  {"source_database", "shop"},
                                  {"target_connection_id", "c2"},
                                  {"target_database", "shop_copy"},
                                  {"updated_at", "2026-12-01T10:00:00Z"}});
    return json::Json{{"plans", list}}.dump();
}

/// The fake engine with the comparison routes a test scripts.
struct CompareEngine {
    RouteEngine routes;

    CompareEngine& runs(const std::vector<Comparison>& list, int status = 200)
    {
        routes.route("GET /v1/comparisons", status, status == 200 ? runsBody(list) : apiError("runs refused"));
        return *this;
    }
    CompareEngine& plans(int count, int status = 200)
    {
        routes.route("GET /v1/plans", status, status == 200 ? plansBody(count) : apiError("plans refused"));
        return *this;
    }
    // The route is named after the run's id, so each run is scripted separately. It leaves out the
    // project query that the model adds.
    CompareEngine& run(const Comparison& c, int status = 200)
    {
        routes.route("GET /v1/comparisons/" + c.runID, status,
                     status == 200 ? c.toJson().dump() : apiError("cannot read"));
        return *this;
    }
};

} // namespace pindrel::test
