#include "engine/state/RunEntries.h"

namespace pindrel::engine {

SnapshotExtra SnapshotExtra::fromJson(const json::Object& o)
{
    SnapshotExtra x;
    x.sourceConnectionID = o.req<std::string>("source_connection_id");
    x.sourceDatabase = o.req<std::string>("source_database");
    x.targetConnectionID = o.req<std::string>("target_connection_id");
    x.targetDatabase = o.req<std::string>("target_database");
    x.mode = o.req<std::string>("mode");
    x.followAllowDeletes = o.opt<bool>("follow_allow_deletes");
    x.followDisableFKChecks = o.opt<bool>("follow_disable_fk_checks");
    return x;
}

json::Json SnapshotExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_connection_id", sourceConnectionID);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_connection_id", targetConnectionID);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "mode", mode);
    json::put(j, "follow_allow_deletes", followAllowDeletes);
    json::put(j, "follow_disable_fk_checks", followDisableFKChecks);
    return j;
}

ComparisonExtra ComparisonExtra::fromJson(const json::Object& o)
{
    return {o.req<std::vector<std::string>>("excluded_rows")};
}

json::Json ComparisonExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "excluded_rows", excludedRows);
    return j;
}

StreamExtra StreamExtra::fromJson(const json::Object& o)
{
    StreamExtra x;
    x.events = o.req<std::vector<CDCEvent>>("events");
    x.tables = o.req<std::vector<CDCTableActivity>>("tables");
    x.nextEventID = o.req<std::int64_t>("next_event_id");
    return x;
}

json::Json StreamExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "events", events);
    json::put(j, "tables", tables);
    json::put(j, "next_event_id", nextEventID);
    return j;
}

} // namespace pindrel::engine
