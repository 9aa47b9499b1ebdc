/*
 * Gives the engine its routes by calling the registration function of each family in turn on the
 * same engine, so that one call to addAllRoutes puts every family listed here in place.
 */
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
    addAdHocSnapshotRoutes(engine);
    addSnapshotRoutes(engine);
    addRunCheckRoutes(engine);
    addComparisonRoutes(engine);
    addReconciliationRoutes(engine);
    addExportRoutes(engine);
    addStreamRoutes(engine);
    addScheduleRoutes(engine);
    addOverviewRoutes(engine);
    addSchemaChangeRoutes(engine);
}

} // namespace pindrel::engine
