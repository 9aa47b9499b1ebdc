#pragma once
// Finding a comparison or reconciliation a route names, within the request's project, or answering 404.

#include "engine/state/EngineState.h"

#include <string>

namespace pindrel::engine {

ComparisonEntry& requireComparison(EngineState& state, const std::string& id, const std::string& project);
const ComparisonEntry& requireComparison(const EngineState& state, const std::string& id, const std::string& project);
ReconciliationEntry& requireReconciliation(EngineState& state, const std::string& id, const std::string& project);
const ReconciliationEntry& requireReconciliation(const EngineState& state, const std::string& id,
                                                 const std::string& project);

/// The compared table pair named by its source table, or 404.
const ComparisonTable& requireComparedTable(const ComparisonEntry& entry, const std::string& table);
const ComparedTableShape& requireShape(const ComparisonEntry& entry, const std::string& table);

} // namespace pindrel::engine
