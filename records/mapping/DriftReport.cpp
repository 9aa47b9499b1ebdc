/*
 * Reads the reply of a plan check and reshapes it into the report that callers use.
 * `ReconcileEnvelope` mirrors the JSON keys, and `report` copies it into a `DriftReport`, whose
 * two filters then split the drifts by their `applied` flag.
 */
#include "records/mapping/DriftReport.h"

namespace pindrel {
namespace {

// Copies the matching drifts in their original order. Flags true, false, true put the first and
// third in `applied` and the second in `needsAttention`, so each drift lands in exactly one of the
// two.
std::vector<Drift> withApplied(const std::vector<Drift>& drifts, bool applied)
{
    std::vector<Drift> out;
    for (const Drift& d : drifts)
        if (d.applied == applied)
            out.push_back(d);
    return out;
}

} // namespace

std::vector<Drift> DriftReport::applied() const { return withApplied(drifts, true); }

// Chosen by `applied` alone; the drift's `blocking` flag plays no part.
std::vector<Drift> DriftReport::needsAttention() const { return withApplied(drifts, false); }

DriftReport ReconcileEnvelope::report() const
{
    // Filled by position in the order `DriftReport` declares its members. The last three are all
    // bools, so a swap would still compile. The envelope's `applied` becomes `persisted`, and an
    // absent table list becomes an empty one.
    return DriftReport{mapping,  summary,  drift, unmanagedTargetTables.value_or(std::vector<std::string>{}),
                       applied, blocking, runnable};
}

ReconcileEnvelope ReconcileEnvelope::fromJson(const json::Object& o)
{
    ReconcileEnvelope e;
    e.mapping = o.req<Mapping>("mapping");
    e.summary = o.req<MappingSummary>("summary");
    e.drift = o.req<std::vector<Drift>>("drift");
    e.unmanagedTargetTables = o.opt<std::vector<std::string>>("unmanaged_target_tables");
    e.applied = o.req<bool>("applied");
    e.blocking = o.req<bool>("blocking");
    e.runnable = o.req<bool>("runnable");
    return e;
}

json::Json ReconcileEnvelope::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "mapping", mapping);
    json::put(o, "summary", summary);
    json::put(o, "drift", drift);
    json::put(o, "unmanaged_target_tables", unmanagedTargetTables);
    json::put(o, "applied", applied);
    json::put(o, "blocking", blocking);
    json::put(o, "runnable", runnable);
    return o;
}

} // namespace pindrel
