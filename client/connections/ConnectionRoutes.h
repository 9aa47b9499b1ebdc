#pragma once
// The saved connections of a project: list, read, probe a draft, create, update, save, validate, delete.

#include "records/connections/ConnectionDraft.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "records/connections/SavedConnection.h"
#include "client/core/DaemonClient.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

std::vector<DaemonConnection> connections(const DaemonClient& client, std::string_view project, std::stop_token stop = {});
DaemonConnection connection(const DaemonClient& client, std::string_view id, std::stop_token stop = {});
/// Checks an unsaved draft with the password typed in it.
ProbeOutcome probe(const DaemonClient& client, const ConnectionDraft& draft, std::stop_token stop = {});
DaemonConnection createConnection(const DaemonClient& client, const ConnectionDraft& draft, std::string_view project,
                                  std::stop_token stop = {});
/// `newPassword` absent keeps the stored password.
DaemonConnection updateConnection(const DaemonClient& client, std::string_view id, const ConnectionDraft& draft,
                                  const std::optional<std::string>& newPassword, std::stop_token stop = {});
/// The same request as `updateConnection`, keeping the database names the engine saw.
SavedConnection saveConnection(const DaemonClient& client, std::string_view id, const ConnectionDraft& draft,
                               const std::optional<std::string>& newPassword, std::stop_token stop = {});
ProbeOutcome validateConnection(const DaemonClient& client, std::string_view id, std::stop_token stop = {});
/// Any 2xx reply is success, whatever its body.
void deleteConnection(const DaemonClient& client, std::string_view id, std::stop_token stop = {});

} // namespace pindrel
