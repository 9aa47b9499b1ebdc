#pragma once

#include "client/schemachanges/ApplyResult.h"

#include <cstdint>
#include <vector>

namespace pindrel {

/// The result of applying schema changes; the counts are the engine's, not counted from the results.
struct ApplyReport {
    /// One per statement sent, in the engine's order.
    std::vector<ApplyResult> results;
    std::int64_t applied = 0;
    std::int64_t failed = 0;
    std::int64_t skipped = 0;
    /// Every statement was applied.
    bool complete = false;
};

} // namespace pindrel
