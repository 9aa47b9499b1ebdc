/*
 * Posts two endpoints to the engine and returns the mapping preview it answers with. A proposal
 * sends the endpoints alone; a check adds the caller's mapping. Both replies decode as the same
 * envelope, which is unwrapped before the return, so callers deal with one result type.
 */
#include "client/mapping/MappingRoutes.h"

#include "records/mapping/Endpoints.h"
#include "records/mapping/MappingPreview.h"

namespace pindrel {

MappingPreview previewMapping(const DaemonClient& client, const std::string& sourceConnectionID,
                              const std::string& sourceDatabase, const std::string& targetConnectionID,
                              const std::string& targetDatabase, std::stop_token stop)
{
    json::Json body = json::Json::object();
    putEndpoints(body, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase);
    return client.send<PreviewEnvelope>(jsonRequest("POST", "/v1/mappings/preview", body), std::move(stop)).preview();
}

MappingPreview checkMapping(const DaemonClient& client, const Mapping& mapping, const std::string& sourceConnectionID,
                            const std::string& sourceDatabase, const std::string& targetConnectionID,
                            const std::string& targetDatabase, std::stop_token stop)
{
    json::Json body = json::Json::object();
    putEndpoints(body, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase);
    // Joins the endpoints in the same object under its own key, so one request carries both the
    // mapping and the databases it belongs to.
    json::put(body, "mapping", mapping);
    return client.send<PreviewEnvelope>(jsonRequest("POST", "/v1/mappings/check", body), std::move(stop)).preview();
}

} // namespace pindrel
