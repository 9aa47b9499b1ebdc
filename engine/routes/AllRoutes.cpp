#include "engine/routes/Routes.h"

namespace pindrel::engine {

void addAllRoutes(Engine& engine)
{
    addStatusRoutes(engine);
    addProjectRoutes(engine);
    addConnectionRoutes(engine);
    addMappingRoutes(engine);
    addPlanRoutes(engine);
    addAgentRoutes(engine);
    addNotificationRoutes(engine);
    addSnapshotRoutes(engine);
    addRunCheckRoutes(engine);
}

} // namespace pindrel::engine
