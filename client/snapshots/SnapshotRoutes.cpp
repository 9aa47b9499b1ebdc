/*
 * Maps each snapshot operation to one HTTP request on the caller's client and keeps nothing
 * between calls. Ids enter the path through pathSegment and the project enters the query through
 * projectQuery. Calls that yield a record decode the reply, while resume, delete and cancel go
 * through transportSend and hand nothing back. The run id from a started snapshot is what the
 * calls on a single run take.
 */
#include "client/snapshots/SnapshotRoutes.h"

namespace pindrel {
namespace {

// The stem of the single-run routes. A suffix such as "/resume" has to be added before the query,
// or it would become part of the query.
std::string snapshotPath(std::string_view runID) { return "/v1/snapshots/" + pathSegment(runID); }

} // namespace

SnapshotPreflight snapshotPreflight(const DaemonClient& client, std::string_view planID, std::string_view project,
                                    std::stop_token stop)
{
    const std::string path = "/v1/plans/" + pathSegment(planID) + "/snapshot/preflight" + projectQuery(project);
    return client.send<SnapshotPreflight>(bareRequest("POST", path), std::move(stop));
}

StartedSnapshot startSnapshot(const DaemonClient& client, std::string_view planID, std::string_view project,
                              bool clearTargets, const std::optional<std::string>& resumeRunID,
                              const std::optional<FollowAfterSnapshot>& followAfter, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "clear_targets", clearTargets);
    json::put(body, "resume_run_id", resumeRunID);
    json::put(body, "follow_after", followAfter);
    const std::string path = "/v1/plans/" + pathSegment(planID) + "/snapshot" + projectQuery(project);
    return client.send<StartedSnapshot>(jsonRequest("POST", path, body), std::move(stop));
}

std::vector<SnapshotRun> snapshots(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    // This form of get takes the key "runs" and yields a list; the one in snapshot takes no key
    // and yields one record.
    return client.get<SnapshotRun>("/v1/snapshots" + projectQuery(project), "runs", std::move(stop));
}

SnapshotRun snapshot(const DaemonClient& client, std::string_view runID, std::stop_token stop)
{
    return client.get<SnapshotRun>(snapshotPath(runID), std::move(stop));
}

void resumeSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project, std::stop_token stop)
{
    // Nothing is returned, so a caller learns the run's new state by reading it again with
    // snapshot.
    client.transportSend(bareRequest("POST", snapshotPath(runID) + "/resume" + projectQuery(project)), std::move(stop));
}

SnapshotRun nameSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project,
                         std::string_view name, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "name", std::string(name));
    return client.send<SnapshotRun>(jsonRequest("PUT", snapshotPath(runID) + "/name" + projectQuery(project), body),
                                    std::move(stop));
}

void deleteSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", snapshotPath(runID) + projectQuery(project)), std::move(stop));
}

void cancelSnapshot(const DaemonClient& client, std::string_view runID, std::stop_token stop)
{
    // Takes no project, unlike resume and delete: the run id alone picks the run.
    client.transportSend(bareRequest("POST", snapshotPath(runID) + "/cancel"), std::move(stop));
}

} // namespace pindrel
