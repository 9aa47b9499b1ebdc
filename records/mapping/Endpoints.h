#pragma once

#include "records/json/JsonWrite.h"

#include <string>

namespace pindrel {

/// The four endpoint keys of the mapping, DDL, schema-change and plan bodies.
inline void putEndpoints(json::Json& body, const std::string& sourceConnectionID, const std::string& sourceDatabase,
                         const std::string& targetConnectionID, const std::string& targetDatabase)
{
    json::put(body, "source_connection_id", sourceConnectionID);
    json::put(body, "source_database", sourceDatabase);
    json::put(body, "target_connection_id", targetConnectionID);
    json::put(body, "target_database", targetDatabase);
}

} // namespace pindrel
