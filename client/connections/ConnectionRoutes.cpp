/*
 * Turns connection drafts and ids into requests and unwraps the reply envelopes into the records
 * callers use. Probing and validating share one envelope and one conversion; creating and saving
 * share another. Each call blocks for one exchange and throws on a status outside 2xx.
 */
#include "client/connections/ConnectionRoutes.h"

#include "records/connections/SavedConnection.h"
#include "records/connections/ProbeOutcome.h"

namespace pindrel {
namespace {

std::string connectionPath(std::string_view id) { return "/v1/connections/" + pathSegment(id); }

// Takes the envelope by value so its members can be moved out. A reply without databases becomes
// an empty list, so callers can't tell it from a reply that listed none.
ProbeOutcome outcome(ProbeEnvelope envelope)
{
    return ProbeOutcome{std::move(envelope.validation), std::move(envelope.databases).value_or(std::vector<std::string>{})};
}

} // namespace

std::vector<DaemonConnection> connections(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<DaemonConnection>("/v1/connections" + projectQuery(project), "connections", std::move(stop));
}

DaemonConnection connection(const DaemonClient& client, std::string_view id, std::stop_token stop)
{
    return client.get<DaemonConnection>(connectionPath(id), std::move(stop));
}

ProbeOutcome probe(const DaemonClient& client, const ConnectionDraft& draft, std::stop_token stop)
{
    // The draft's own password is sent, as there is no saved connection id in this request.
    const RawRequest request = jsonRequest("POST", "/v1/connections/probe", draft.payload(false, draft.password));
    return outcome(client.send<ProbeEnvelope>(request, std::move(stop)));
}

DaemonConnection createConnection(const DaemonClient& client, const ConnectionDraft& draft, std::string_view project,
                                  std::stop_token stop)
{
    const RawRequest request = jsonRequest("POST", "/v1/connections" + projectQuery(project), draft.payload(true, draft.password));
    // Only the connection is kept; any database names in the reply are dropped.
    return client.send<CreateEnvelope>(request, std::move(stop)).connection;
}

DaemonConnection updateConnection(const DaemonClient& client, std::string_view id, const ConnectionDraft& draft,
                                  const std::optional<std::string>& newPassword, std::stop_token stop)
{
    // Delegates to saveConnection so both send the identical PUT, then discards the database
    // names.
    return saveConnection(client, id, draft, newPassword, std::move(stop)).connection;
}

SavedConnection saveConnection(const DaemonClient& client, std::string_view id, const ConnectionDraft& draft,
                               const std::optional<std::string>& newPassword, std::stop_token stop)
{
    // The password comes from newPassword alone; draft.password is not passed here, so a password
    // typed into the draft has no effect through this argument.
    const RawRequest request = jsonRequest("PUT", connectionPath(id), draft.payload(true, newPassword));
    CreateEnvelope envelope = client.send<CreateEnvelope>(request, std::move(stop));
    return SavedConnection{std::move(envelope.connection), std::move(envelope.databases).value_or(std::vector<std::string>{})};
}

ProbeOutcome validateConnection(const DaemonClient& client, std::string_view id, std::stop_token stop)
{
    // Sends no body: the engine gets just the id, so unsaved edits to a draft play no part in the
    // check.
    return outcome(client.send<ProbeEnvelope>(bareRequest("POST", connectionPath(id) + "/validate"), std::move(stop)));
}

void deleteConnection(const DaemonClient& client, std::string_view id, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", connectionPath(id)), std::move(stop));
}

} // namespace pindrel
