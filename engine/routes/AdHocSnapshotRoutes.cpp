#include "engine/Engine.h"
#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addAdHocSnapshotRoutes(Engine&) {}

} // namespace pindrel::engine
