/*
 * Builds the requests for the two DDL routes and hands them to the given client. The script comes
 * back as the raw reply body, while the comparison is decoded from JSON and unwrapped from its
 * envelope. Neither function keeps anything between calls.
 */
#include "client/ddl/DDLRoutes.h"

#include "records/ddl/DDLReport.h"
#include "records/mapping/Endpoints.h"

#include <simdjson.h>

namespace pindrel {

std::string ddlScript(const DaemonClient& client, const std::string& connectionID, const std::string& database,
                      std::stop_token stop)
{
    const std::string path = "/v1/connections/" + pathSegment(connectionID) + "/ddl?database="
        + queryComponent(database) + "&format=sql";
    RawResponse reply = client.transportSend(bareRequest("GET", path), std::move(stop));
    // The body does not pass through JSON decoding, so its encoding is checked here; bytes that
    // are not UTF-8 end the call with a decoding error.
    if (!simdjson::validate_utf8(reply.body.data(), reply.body.size()))
        throw DaemonException(DaemonError::decoding("the DDL script was not readable text"));
    return std::move(reply.body);
}

DDLReport compareDDL(const DaemonClient& client, const std::string& sourceConnectionID,
                     const std::string& sourceDatabase, const std::string& targetConnectionID,
                     const std::string& targetDatabase, std::stop_token stop)
{
    json::Json body = json::Json::object();
    putEndpoints(body, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase);
    return client.send<DDLEnvelope>(jsonRequest("POST", "/v1/mappings/ddl-compare", body), std::move(stop)).report();
}

} // namespace pindrel
