/*
 * Splits a report's drifts by their applied flag into copies that keep the report's order, so each
 * drift lands in exactly one list.
 */
#include "client/mapping/DriftReport.h"

namespace pindrel {
namespace {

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

std::vector<Drift> DriftReport::needsAttention() const { return withApplied(drifts, false); }

} // namespace pindrel
