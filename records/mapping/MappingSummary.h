#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>

namespace pindrel {

struct Mapping;

/// The counts of a mapping, as the engine reports them or as recounted after local edits.
struct MappingSummary {
    std::int64_t pairs = 0;
    std::int64_t selected = 0;
    /// Included column pairs of the selected pairs.
    std::int64_t columns = 0;
    /// Warnings of severity warn in the selected pairs.
    std::int64_t warnings = 0;
    /// Warnings of severity error in the selected pairs.
    std::int64_t errors = 0;
    /// Pairs without a target table, selected or not.
    std::int64_t unpaired = 0;

    /// Recounts a mapping with the engine's rules.
    static MappingSummary counting(const Mapping& mapping);

    bool operator==(const MappingSummary&) const = default;

    static MappingSummary fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
