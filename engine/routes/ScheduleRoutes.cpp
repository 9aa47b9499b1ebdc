#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addScheduleRoutes(Engine&) {}

} // namespace pindrel::engine
