/*
 * Turns run records into canned JSON replies keyed by method and path, so a test sets the reply
 * before the client asks, and setting the same path again changes what later polls get.
 */
#pragma once
// The reconciliation routes of the fake engine, built from records, and the runs the tests use.

#include "records/reconciliationruns/Reconciliation.h"
#include "tests/support/RouteEngine.h"

#include <string>
#include <vector>

namespace pindrel::test {

inline Reconciliation repairRun(std::string id, std::string state = "running", bool liveHere = true)
{
    Reconciliation r;
    r.runID = std::move(id);
    r.name = "Nightly \u2192 replica";
    r.state = std::move(state);
    r.liveHere = liveHere;
    r.sourceDatabase = "shop";
    r.targetDatabase = "shop_replica";
    r.comparedRunID = "cmp-1";
    r.allowedDeletes = true;
    r.tablesTotal = 3;
    r.tablesReconciled = 1;
    r.inserted = 1200;
    r.updated = 40;
    r.deleted = 2;
    // The sum of the three counts above: 1200 + 40 + 2 = 1242.
    r.changes = 1242;
    // Reads r.state because the state parameter was moved from above.
    r.settled = r.state == "succeeded";
    return r;
}

class ReconcileEngine : public RouteEngine {
public:
    void list(const std::vector<Reconciliation>& runs, int status = 200)
    {
        json::Json items = json::Json::array();
        for (const auto& r : runs)
            items.push_back(r.toJson());
        // With a status other than 200 the runs are ignored and an error body goes out.
        route("GET /v1/repairs", status, status == 200 ? json::Json{{"runs", items}}.dump() : apiError("The list is gone."));
    }
    void run(const Reconciliation& r, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        route("GET /v1/repairs/" + r.runID, 200, r.toJson().dump(), delay);
    }
    void failRun(const std::string& id, const std::string& message,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        // Same key as run(), so a followed run can start failing midway.
        route("GET /v1/repairs/" + id, 500, apiError(message), delay);
    }
    void cancel(const std::string& id, int status = 204, const std::string& message = {})
    {
        // The message matters only from status 300 up; a 204 has an empty body.
        route("POST /v1/repairs/" + id + "/cancel", status, status < 300 ? std::string() : apiError(message));
    }
    void remove(const std::string& id, int status = 204, const std::string& message = {})
    {
        route("DELETE /v1/repairs/" + id, status, status < 300 ? std::string() : apiError(message));
    }
    // Counts requests with their query, which the routes leave out, so reads for another project
    // don't count.
    int reads(const std::string& id) const { return count("GET /v1/repairs/" + id + "?project=p1"); }
};

} // namespace pindrel::test
