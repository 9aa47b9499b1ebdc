#include "engine/runs/StartRuns.h"

#include "engine/Engine.h"
#include "engine/routing/Reply.h"

namespace pindrel::engine {

std::string startComparison(Engine&, EngineState&, const std::string&, const SavedPlan&, const ComparisonStart&)
{
    throw ApiFailure(501, "not_implemented", "Comparisons are not available yet.");
}

} // namespace pindrel::engine
