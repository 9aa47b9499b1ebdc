#pragma once
// Small request bodies that have no client record of their own (the client writes them inline).

#include "records/json/JsonRead.h"

#include <optional>
#include <string>

namespace pindrel::engine {

/// {"name": ...}
struct NameBody {
    std::string name;
    static NameBody fromJson(const json::Object& o) { return {o.req<std::string>("name")}; }
};

/// {"name": ...} and/or {"status": ...}
struct ProjectChangeBody {
    std::optional<std::string> name;
    std::optional<std::string> status;
    static ProjectChangeBody fromJson(const json::Object& o)
    {
        return {o.opt<std::string>("name"), o.opt<std::string>("status")};
    }
};

/// The four endpoint keys that several bodies share.
struct EndpointsBody {
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    static EndpointsBody fromJson(const json::Object& o)
    {
        return {o.req<std::string>("source_connection_id"), o.req<std::string>("source_database"),
                o.req<std::string>("target_connection_id"), o.req<std::string>("target_database")};
    }
};

} // namespace pindrel::engine
