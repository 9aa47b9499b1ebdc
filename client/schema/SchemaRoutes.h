#pragma once
// What a connection's server holds: the full schema of one database, its databases, the tables of one.

#include "client/core/DaemonClient.h"
#include "records/schema/DiscoveredDatabase.h"
#include "records/schema/SourceTable.h"

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

DiscoveredDatabase schema(const DaemonClient& client, std::string_view connectionID, std::string_view database,
                          std::stop_token stop = {});
std::vector<std::string> databases(const DaemonClient& client, std::string_view connectionID, std::string_view project,
                                   std::stop_token stop = {});
std::vector<SourceTable> tables(const DaemonClient& client, std::string_view connectionID, std::string_view database,
                                std::string_view project, std::stop_token stop = {});

} // namespace pindrel
