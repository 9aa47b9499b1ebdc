#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addComparisonRoutes(Engine&) {}

} // namespace pindrel::engine
