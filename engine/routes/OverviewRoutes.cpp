#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addOverviewRoutes(Engine&) {}

} // namespace pindrel::engine
