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

void setChangedTables(const std::string& connectionID, const std::string& database, std::vector<DiscoveredTable> tables)
{
    Overlay& o = overlay();
    const std::lock_guard lock(o.mutex);
    o.tables[{connectionID, database}] = std::move(tables);
}

} // namespace pindrel::engine
