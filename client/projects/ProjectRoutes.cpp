/*
 * Lists, creates, renames, archives, opens and deletes projects over the engine's HTTP routes.
 * Renaming and archiving share one PUT on projectPath and differ only in the key they send.
 * Failures pass through to the caller, except in openProject, which swallows them.
 */
#include "client/projects/ProjectRoutes.h"

namespace pindrel {

namespace {

std::string projectPath(const std::string& id) { return "/v1/projects/" + pathSegment(id); }

json::Json nameBody(const std::string& name)
{
    json::Json body = json::Json::object();
    json::put(body, "name", name);
    return body;
}

} // namespace

std::vector<DaemonProject> projects(const DaemonClient& client, std::stop_token stop)
{
    return client.get<DaemonProject>("/v1/projects", "projects", std::move(stop));
}

DaemonProject createProject(const DaemonClient& client, const std::string& name, std::stop_token stop)
{
    return client.send<DaemonProject>(jsonRequest("POST", "/v1/projects", nameBody(name)), std::move(stop));
}

DaemonProject renameProject(const DaemonClient& client, const std::string& id, const std::string& name,
                            std::stop_token stop)
{
    return client.send<DaemonProject>(jsonRequest("PUT", projectPath(id), nameBody(name)), std::move(stop));
}

DaemonProject setProjectArchived(const DaemonClient& client, const std::string& id, bool archived,
                                 std::stop_token stop)
{
    json::Json body = json::Json::object();
    // The conditional yields a char pointer, so it is wrapped to hand put a text. The body carries
    // no name, since this call has none to send.
    json::put(body, "status", std::string(archived ? "archived" : "active"));
    return client.send<DaemonProject>(jsonRequest("PUT", projectPath(id), body), std::move(stop));
}

void openProject(const DaemonClient& client, const std::string& id, std::stop_token stop) noexcept
{
    // Building the path can throw as well, so it sits inside the try; an exception leaving a
    // noexcept function would end the process.
    try {
        client.transportSend(bareRequest("POST", projectPath(id) + "/open"), std::move(stop));
    } catch (...) {
        // Only a hint to the engine: a missed one changes nothing for the user.
    }
}

void deleteProject(const DaemonClient& client, const std::string& id, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", projectPath(id)), std::move(stop));
}

} // namespace pindrel
