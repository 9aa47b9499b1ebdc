#pragma once

#include "client/core/DaemonClient.h"
#include "records/plans/ExpressionResult.h"

#include <stop_token>
#include <string>

namespace pindrel {

/// Evaluates a column expression against one row of a table.
ExpressionResult evaluateExpression(const DaemonClient& client, const std::string& connectionID,
                                    const std::string& database, const std::string& table,
                                    const std::string& expression, const std::string& filter,
                                    std::stop_token stop = {});

} // namespace pindrel
