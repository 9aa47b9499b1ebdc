#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>

namespace pindrel {

/// The before and after scripts the engine stored for a plan, with the statements it found in each.
struct PlanHooks {
    std::string beforeSQL;
    std::string afterSQL;
    std::int64_t beforeStatements = 0;
    std::int64_t afterStatements = 0;

    static PlanHooks fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
