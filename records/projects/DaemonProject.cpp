/*
 * Converts a project between JSON and DaemonProject and hashes it for use as a key. The hash
 * covers the same fields the defaulted equality compares. A field added to the struct therefore
 * belongs in both conversions and in the hash.
 */
#include "records/projects/DaemonProject.h"

namespace pindrel {

DaemonProject DaemonProject::fromJson(const json::Object& o)
{
    DaemonProject p;
    p.id = o.req<std::string>("id");
    p.name = o.req<std::string>("name");
    p.status = o.req<std::string>("status");
    p.connections = o.req<std::int64_t>("connections");
    p.plans = o.req<std::int64_t>("plans");
    p.runs = o.req<std::int64_t>("runs");
    p.createdAt = o.req<Timestamp>("created_at");
    p.lastOpenedAt = o.opt<Timestamp>("last_opened_at");
    return p;
}

json::Json DaemonProject::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "id", id);
    json::put(j, "name", name);
    json::put(j, "status", status);
    json::put(j, "connections", connections);
    json::put(j, "plans", plans);
    json::put(j, "runs", runs);
    json::put(j, "created_at", createdAt);
    json::put(j, "last_opened_at", lastOpenedAt);
    return j;
}

} // namespace pindrel

namespace {

void combine(std::size_t& seed, std::size_t value)
{
    // The shifted copies of the seed make the result depend on the order of the calls, and the
    // constant lets a value of 0 still change a seed of 0. Unsigned arithmetic wraps on overflow.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::size_t std::hash<pindrel::DaemonProject>::operator()(const pindrel::DaemonProject& p) const noexcept
{
    std::size_t seed = 0;
    combine(seed, std::hash<std::string>{}(p.id));
    combine(seed, std::hash<std::string>{}(p.name));
    combine(seed, std::hash<std::string>{}(p.status));
    combine(seed, std::hash<std::int64_t>{}(p.createdAt.time_since_epoch().count()));
    // Presence is mixed in before the time, so a project never opened is kept apart from one
    // opened at the epoch, whose count is 0.
    combine(seed, p.lastOpenedAt ? 1 : 0);
    if (p.lastOpenedAt)
        combine(seed, std::hash<std::int64_t>{}(p.lastOpenedAt->time_since_epoch().count()));
    combine(seed, std::hash<std::int64_t>{}(p.connections));
    combine(seed, std::hash<std::int64_t>{}(p.plans));
    combine(seed, std::hash<std::int64_t>{}(p.runs));
    return seed;
}
