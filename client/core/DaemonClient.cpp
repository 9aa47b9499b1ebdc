/*
 * Runs the exchanges behind the typed calls: the transport sends the request, then the status is
 * checked before a body is handed on.
 */
#include "client/core/DaemonClient.h"

#include "platform/paths/Paths.h"

namespace pindrel {

// socketPath_ is read from transport_, so transport_ must stay declared first in the class.
DaemonClient::DaemonClient(std::optional<std::string> socketPath, std::chrono::duration<double> timeout)
    : transport_(socketPath ? *socketPath : defaultSocketPath(), timeout), socketPath_(transport_.path())
{
}

std::string DaemonClient::defaultSocketPath() { return platform::engineSocketPath(); }

RawResponse DaemonClient::transportSend(const RawRequest& request, std::stop_token stop) const
{
    RawResponse reply = transport_.send(request, std::move(stop));
    accepted(reply);
    return reply;
}

const RawResponse& DaemonClient::accepted(const RawResponse& reply)
{
    // 204 passes, while 199 and 304 throw; redirects are not followed here.
    if (reply.status < 200 || reply.status > 299)
        throw DaemonException(DaemonError::rejected(APIError::from(reply)));
    // Returns the caller's own object, so the reference lives only as long as that reply.
    return reply;
}

RawRequest jsonRequest(std::string method, std::string path, const json::Json& body)
{
    return RawRequest{std::move(method), std::move(path), json::dump(body)};
}

RawRequest bareRequest(std::string method, std::string path)
{
    return RawRequest{std::move(method), std::move(path), std::nullopt};
}

} // namespace pindrel
