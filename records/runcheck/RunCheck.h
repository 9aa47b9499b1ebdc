#pragma once
// The run check: the engine compares its run records with the work that is actually alive.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pindrel {

/// The result of a run check; every count is the engine's, and `trigger` is echoed unchecked.
struct ReconcileReport {
    std::string trigger;
    std::int64_t checked = 0;
    std::int64_t live = 0;
    /// Runs found orphaned: recorded as running with no live engine owning them.
    std::int64_t orphaned = 0;
    std::int64_t failures = 0;

    static ReconcileReport fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
