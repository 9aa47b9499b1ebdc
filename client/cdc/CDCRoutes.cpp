/*
 * Builds the change capture requests for a plan and hands them to the client, which blocks until
 * the reply and throws on a status outside 2xx. Paths come from one helper, and the two calls that
 * send a policy share one body builder. Calls that return records decode the reply; the others
 * drop its body.
 */
#include "client/cdc/CDCRoutes.h"

namespace pindrel {

namespace {

// The tail is appended unescaped, so it must bring its own leading slash: plan p1 with "/cdc/stop"
// gives /v1/plans/p1/cdc/stop. Only the id goes through pathSegment.
std::string planPath(std::string_view planID, std::string_view tail)
{
    return "/v1/plans/" + pathSegment(planID) + std::string(tail);
}

/// Both settings are always sent, also when false.
json::Json policyBody(bool allowDeletes, bool disableFKChecks)
{
    json::Json body = json::Json::object();
    json::put(body, "allow_deletes", allowDeletes);
    json::put(body, "disable_fk_checks", disableFKChecks);
    return body;
}

} // namespace

std::vector<CDCStream> streams(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<CDCStream>("/v1/cdc" + projectQuery(project), "streams", std::move(stop));
}

CDCReadiness cdcReadiness(const DaemonClient& client, std::string_view planID, std::string_view project,
                          std::stop_token stop)
{
    return client.send<CDCReadiness>(bareRequest("POST", planPath(planID, "/cdc/preflight") + projectQuery(project)),
                                     std::move(stop));
}

void startStream(const DaemonClient& client, std::string_view planID, std::string_view project, bool allowDeletes,
                 bool disableFKChecks, std::stop_token stop)
{
    // The query has to follow the full path, so projectQuery is added after planPath has appended
    // the tail.
    client.transportSend(jsonRequest("POST", planPath(planID, "/cdc/start") + projectQuery(project),
                                     policyBody(allowDeletes, disableFKChecks)),
                         std::move(stop));
}

CDCStream setStreamPolicy(const DaemonClient& client, std::string_view planID, std::string_view project,
                          bool allowDeletes, bool disableFKChecks, std::stop_token stop)
{
    // The returned stream is decoded from the reply, not built from the arguments. A decoding
    // error can therefore be thrown after the engine has already answered with success.
    return client.send<CDCStream>(jsonRequest("PUT", planPath(planID, "/cdc/policy") + projectQuery(project),
                                              policyBody(allowDeletes, disableFKChecks)),
                                  std::move(stop));
}

std::vector<CDCTableActivity> streamActivity(const DaemonClient& client, std::string_view planID, std::stop_token stop)
{
    return client.get<CDCTableActivity>(planPath(planID, "/cdc/activity"), "tables", std::move(stop));
}

std::vector<CDCEvent> streamEvents(const DaemonClient& client, std::string_view planID,
                                   const std::optional<std::string>& level, std::stop_token stop)
{
    std::string path = planPath(planID, "/cdc/events");
    // Without a level the path has no query at all. A level of "error" adds ?level=error, and an
    // empty one adds ?level= with nothing after it.
    if (level)
        path += "?level=" + DaemonClient::escape(*level);
    return client.get<CDCEvent>(std::move(path), "events", std::move(stop));
}

void acknowledgeSchemaChange(const DaemonClient& client, std::string_view planID, std::stop_token stop)
{
    client.transportSend(bareRequest("POST", planPath(planID, "/cdc/acknowledge")), std::move(stop));
}

void stopStream(const DaemonClient& client, std::string_view planID, std::stop_token stop)
{
    client.transportSend(bareRequest("POST", planPath(planID, "/cdc/stop")), std::move(stop));
}

void deleteStream(const DaemonClient& client, std::string_view planID, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", planPath(planID, "/cdc")), std::move(stop));
}

} // namespace pindrel
