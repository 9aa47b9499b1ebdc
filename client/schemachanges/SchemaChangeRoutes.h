#pragma once

#include "client/core/DaemonClient.h"
#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/ApplyStatement.h"
#include "records/schemachanges/ChangeDirection.h"
#include "records/schemachanges/SchemaChangeReport.h"

#include <stop_token>
#include <string>
#include <vector>

namespace pindrel {

/// Plans the changes that make one side's schema match the other's.
SchemaChangeReport planSchemaChanges(const DaemonClient& client, const std::string& sourceConnectionID,
                                     const std::string& sourceDatabase, const std::string& targetConnectionID,
                                     const std::string& targetDatabase, ChangeDirection direction,
                                     bool includeDrops, std::stop_token stop = {});

/// Applies statements, in order, on one connection's database.
ApplyReport applySchemaChanges(const DaemonClient& client, const std::string& connectionID,
                               const std::string& database, const std::vector<ApplyStatement>& statements,
                               std::stop_token stop = {});

} // namespace pindrel
