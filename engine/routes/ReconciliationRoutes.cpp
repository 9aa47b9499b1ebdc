#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addReconciliationRoutes(Engine&) {}

} // namespace pindrel::engine
