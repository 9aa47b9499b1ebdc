#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addSchemaChangeRoutes(Engine&) {}

} // namespace pindrel::engine
