#pragma once

#include "client/core/DaemonClient.h"
#include "records/projects/DaemonProject.h"

#include <stop_token>
#include <string>
#include <vector>

namespace pindrel {

/// GET /v1/projects, the list under "projects".
std::vector<DaemonProject> projects(const DaemonClient& client, std::stop_token stop = {});
/// POST /v1/projects; the name is sent as given.
DaemonProject createProject(const DaemonClient& client, const std::string& name, std::stop_token stop = {});
/// PUT /v1/projects/<id> with the new name.
DaemonProject renameProject(const DaemonClient& client, const std::string& id, const std::string& name,
                            std::stop_token stop = {});
/// PUT /v1/projects/<id> with the status "archived" or "active".
DaemonProject setProjectArchived(const DaemonClient& client, const std::string& id, bool archived,
                                 std::stop_token stop = {});
/// POST /v1/projects/<id>/open. Tells the engine which project the user switched to; the outcome is
/// of no interest to the caller, so this never throws.
void openProject(const DaemonClient& client, const std::string& id, std::stop_token stop = {}) noexcept;
/// DELETE /v1/projects/<id>; any 2xx reply succeeds.
void deleteProject(const DaemonClient& client, const std::string& id, std::stop_token stop = {});

} // namespace pindrel
