#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>

namespace pindrel {

/// Table counts over one DDL comparison, used as the engine sends them.
struct DDLSummary {
    std::int64_t identical = 0;
    std::int64_t different = 0;
    std::int64_t sourceOnly = 0;
    std::int64_t targetOnly = 0;
    /// Identical only after cosmetic differences were ignored.
    std::int64_t cosmetic = 0;

    static DDLSummary fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
