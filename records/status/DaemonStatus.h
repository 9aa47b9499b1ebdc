#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>

namespace pindrel {

/// The engine as a whole: the whole reply of the status route.
struct DaemonStatus {
    /// "running" while work is in flight, "attention" while runs need it; any other word means idle.
    std::string engine;
    std::int64_t liveRuns = 0;
    /// Runs that need attention because they cannot be verified.
    std::int64_t stuckRuns = 0;
    std::string epoch;
    std::string version;

    bool operator==(const DaemonStatus&) const = default;

    static DaemonStatus fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
