#pragma once

#include "client/core/DaemonClient.h"
#include "records/ddl/DDLReport.h"

#include <stop_token>
#include <string>

namespace pindrel {

/// A database's schema as a SQL script, returned as the engine wrote it.
std::string ddlScript(const DaemonClient& client, const std::string& connectionID, const std::string& database,
                      std::stop_token stop = {});

/// Compares the CREATE TABLE statements of both sides table by table.
DDLReport compareDDL(const DaemonClient& client, const std::string& sourceConnectionID,
                     const std::string& sourceDatabase, const std::string& targetConnectionID,
                     const std::string& targetDatabase, std::stop_token stop = {});

} // namespace pindrel
