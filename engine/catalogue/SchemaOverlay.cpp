/*
 * Maps a connection and database to the whole table list that stands in for it after a change. The
 * three functions share one process-wide map, hold its mutex for their full body and return
 * copies, so no reference to the map leaves the lock.
 */
#include "engine/catalogue/SchemaOverlay.h"

#include <map>
#include <mutex>

namespace pindrel::engine {
namespace {

struct Overlay {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::vector<DiscoveredTable>> tables;
};

Overlay& overlay()
{
    static Overlay instance;
    return instance;
}

} // namespace

std::optional<std::vector<DiscoveredTable>> changedTables(const std::string& connectionID, const std::string& database)
{
    Overlay& o = overlay();
    const std::lock_guard lock(o.mutex);
    const auto it = o.tables.find({connectionID, database});
    if (it == o.tables.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> changedDatabases(const std::string& connectionID)
{
    Overlay& o = overlay();
    const std::lock_guard lock(o.mutex);
    std::vector<std::string> out;
    for (const auto& [key, tables] : o.tables)
        if (key.first == connectionID)
            out.push_back(key.second);
    return out;
}

void setChangedTables(const std::string& connectionID, const std::string& database, std::vector<DiscoveredTable> tables)
{
    Overlay& o = overlay();
    const std::lock_guard lock(o.mutex);
    // Replaces the earlier list whole, so the caller passes every table of the database, not only
    // the changed ones.
    o.tables[{connectionID, database}] = std::move(tables);
}

} // namespace pindrel::engine
