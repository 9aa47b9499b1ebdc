#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addExportRoutes(Engine&) {}

} // namespace pindrel::engine
