#pragma once
// A connection for end-to-end tests against the stand-in engine: MySQL 8 at 127.0.0.1:1, where nothing
// answers, so a probe fails but the engine keeps the connection and serves its built-in catalogue.

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonClient.h"

#include <string>

namespace pindrel::test {

inline DaemonConnection standInConnection(const DaemonClient& client, const std::string& project, const std::string& name)
{
    ConnectionDraft draft;
    draft.name = name;
    draft.engine = DatabaseEngine::mysql8;
    draft.host = "127.0.0.1";
    draft.port = 1;
    draft.username = "admin";
    return createConnection(client, draft, project);
}

} // namespace pindrel::test
