/*
 * Answers the snapshots screen's requests from scripted JSON, so tests can drive the model without
 * an engine process. The two builders make records with plausible defaults, and the class turns
 * such records into replies on the shared route engine. Its constructor scripts the three reads a
 * load makes, and a test then replaces the ones it cares about.
 */
#pragma once
// The snapshots screen's fake engine: runs, plans and connections on the shared route engine.

#include "records/connections/DaemonConnection.h"
#include "records/snapshots/SnapshotRun.h"
#include "tests/support/RouteEngine.h"

#include <chrono>
#include <string>
#include <vector>

namespace pindrel::test {

inline SnapshotRun snapshotRun(std::string id, std::string state, bool live = false, std::string plan = "")
{
    // The name is built from r.runID because id has already been moved from.
    SnapshotRun r;
    r.runID = std::move(id);
    r.planID = std::move(plan);
    r.name = "Copy " + r.runID;
    r.state = std::move(state);
    r.liveHere = live;
    return r;
}

inline DaemonConnection connection(std::string id, std::string host = "db.example", std::int64_t port = 3306)
{
    DaemonConnection c;
    c.id = std::move(id);
    c.name = "Server " + c.id;
    c.engine = "mysql";
    c.host = std::move(host);
    c.port = port;
    c.username = "admin";
    return c;
}

class SnapshotsFake {
public:
    // Public so that tests can script further routes and count requests.
    RouteEngine engine;

    SnapshotsFake()
    {
        runs({});
        engine.route("GET /v1/plans", 200, R"({"plans":[]})");
        connections(1);
    }

    void runs(const std::vector<SnapshotRun>& list, int status = 200,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        json::Json all = json::Json::array();
        for (const SnapshotRun& r : list)
            all.push_back(r.toJson());
        // With any status but 200 the list is ignored and an error body is sent.
        engine.route("GET /v1/snapshots", status, status == 200 ? json::Json{{"runs", all}}.dump() : apiError("runs down"),
                     delay);
    }
    void connections(int count)
    {
        json::Json all = json::Json::array();
        for (int i = 0; i < count; ++i)
            all.push_back(connection(std::string("c").append(std::to_string(i))).toJson());
        engine.route("GET /v1/connections", 200, json::Json{{"connections", all}}.dump());
    }
    // Scripts the single-run read only; the list from runs() is separate and stays as it was.
    void run(const SnapshotRun& r) { engine.route("GET /v1/snapshots/" + r.runID, 200, r.toJson().dump()); }
    void runFails(const std::string& id, const std::string& message = "gone")
    {
        engine.route("GET /v1/snapshots/" + id, 500, apiError(message));
    }
};

} // namespace pindrel::test
