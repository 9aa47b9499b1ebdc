/*
 * Answers the change-capture requests with canned replies, built from the real record types
 * through `toJson`, so the code under test decodes what the records encode. The setters register a
 * route and return the fake, which lets a test chain them and register a path again to change its
 * reply between loads. The counting methods read the requests that the shared engine recorded.
 */
#pragma once
// The change-capture area's fake engine: routes of the streams, plans, snapshots and stream operations
// built from records, on the shared RouteEngine.

#include "records/cdc/CDC.h"
#include "records/plans/SavedPlan.h"
#include "records/snapshots/SnapshotPreflight.h"
#include "records/snapshots/SnapshotRun.h"
#include "tests/support/RouteEngine.h"

#include <chrono>
#include <string>
#include <vector>

namespace pindrel::test {

// Cuts the current time to whole microseconds before subtracting; a negative argument gives a time
// in the future.
inline Timestamp secondsAgo(std::int64_t seconds)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) -
           std::chrono::seconds(seconds);
}

// The defaults describe a stream that is being followed by this engine. `planID` is copied rather
// than moved because the name is built from it as well.
inline CDCStream makeStream(std::string planID, std::string state = "running", bool live = true)
{
    CDCStream s;
    s.planID = planID;
    s.planName = "Plan " + planID;
    s.state = std::move(state);
    s.liveHere = live;
    s.binlogFile = "mysql-bin.000042";
    s.binlogOffset = 1234;
    s.cycles = 7;
    s.rowsApplied = 12500;
    return s;
}

// The fixed `updatedAt` makes two plans with the same id equal, so a test can change one field and
// know that nothing else differs.
inline SavedPlan makePlan(std::string id)
{
    SavedPlan p;
    p.id = id;
    p.name = "Plan " + id;
    p.sourceConnectionID = "c1";
    p.sourceDatabase = "shop";
    p.targetConnectionID = "c2";
    p.targetDatabase = "warehouse";
    p.updatedAt = Timestamp(std::chrono::seconds(1'700'000'000));
    return p;
}

inline SnapshotRun makeRun(std::string runID, std::string planID, std::string state = "running")
{
    SnapshotRun r;
    r.runID = std::move(runID);
    r.planID = std::move(planID);
    r.state = std::move(state);
    r.startedAt = Timestamp(std::chrono::seconds(1'700'000'000));
    return r;
}

// Wraps the items in an object under `key`. The array is created explicitly, so an empty list is
// sent as `{"streams":[]}` and not as null.
template <class T>
std::string listReply(const char* key, const std::vector<T>& items)
{
    json::Json array = json::Json::array();
    for (const auto& item : items)
        array.push_back(item.toJson());
    return json::Json{{key, array}}.dump();
}

class CDCFake : public RouteEngine {
public:
    CDCFake& streams(const std::vector<CDCStream>& list, std::chrono::milliseconds delay = {})
    {
        route("GET /v1/cdc", 200, listReply("streams", list), delay);
        return *this;
    }
    CDCFake& plans(const std::vector<SavedPlan>& list, std::chrono::milliseconds delay = {})
    {
        route("GET /v1/plans", 200, listReply("plans", list), delay);
        return *this;
    }
    CDCFake& runs(const std::vector<SnapshotRun>& list)
    {
        route("GET /v1/snapshots", 200, listReply("runs", list));
        return *this;
    }
    // Answers the three lists that a load reads with no items, so the load succeeds and finds
    // nothing.
    CDCFake& empty()
    {
        return streams({}).plans({}).runs({});
    }
    CDCFake& refuse(const std::string& methodAndPath, const std::string& message,
                    std::chrono::milliseconds delay = {})
    {
        route(methodAndPath, 409, apiError(message), delay);
        return *this;
    }
    CDCFake& ok(const std::string& methodAndPath, const std::string& body = "{}",
                std::chrono::milliseconds delay = {})
    {
        route(methodAndPath, 200, body, delay);
        return *this;
    }
    // A load asks for the streams once, whether or not it then succeeds, so this count stands for
    // the number of loads.
    int loads() const { return countPath("GET /v1/cdc"); }
    /// Requests to this "METHOD path", whatever their query.
    int countPath(const std::string& methodAndPath) const
    {
        // The target is cut at `?`, so `/v1/cdc?project=proj%201` counts as `/v1/cdc`. Without a
        // query `find` gives `npos` and `substr` keeps the whole target.
        int n = 0;
        for (const auto& r : engine.requests())
            if (r.method + " " + r.target.substr(0, r.target.find('?')) == methodAndPath)
                ++n;
        return n;
    }
    /// The bodies sent to this "METHOD path", in order.
    std::vector<json::Json> bodies(const std::string& methodAndPath) const
    {
        std::vector<json::Json> out;
        for (const auto& r : engine.requests())
            if (r.method + " " + r.target.substr(0, r.target.find('?')) == methodAndPath)
                out.push_back(json::Json::parse(r.body));
        return out;
    }
};

} // namespace pindrel::test
