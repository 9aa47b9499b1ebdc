#pragma once

#include "client/core/DaemonClient.h"
#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"

#include <cstdint>
#include <stop_token>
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

/// Sends both scripts exactly as given (empty ones as empty texts) and answers what the engine stored.
PlanHooks setPlanHooks(const DaemonClient& client, const std::string& planID, const std::string& project,
                       const std::string& beforeSQL, const std::string& afterSQL, std::stop_token stop = {});

} // namespace pindrel
