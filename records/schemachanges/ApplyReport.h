#pragma once

#include "records/schemachanges/ApplyResult.h"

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

/// The reply of the schema-change apply route, unwrapped into an `ApplyReport` before it is returned.
struct ApplyEnvelope {
    struct Summary {
        std::int64_t applied = 0;
        std::int64_t failed = 0;
        std::int64_t skipped = 0;

        static Summary fromJson(const json::Object& o);
        json::Json toJson() const;
    };

    std::vector<ApplyResult> results;
    Summary summary;
    bool complete = false;

    ApplyReport report() const
    {
        return ApplyReport{results, summary.applied, summary.failed, summary.skipped, complete};
    }

    static ApplyEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
