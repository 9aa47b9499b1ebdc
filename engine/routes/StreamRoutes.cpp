#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addStreamRoutes(Engine&) {}

} // namespace pindrel::engine
