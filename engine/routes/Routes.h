#pragma once
// Each family of routes adds itself to the engine's route table.

namespace pindrel::engine {

class Engine;

void addStatusRoutes(Engine& engine);
void addProjectRoutes(Engine& engine);
void addConnectionRoutes(Engine& engine);
void addMappingRoutes(Engine& engine);
void addPlanRoutes(Engine& engine);
void addAgentRoutes(Engine& engine);
void addNotificationRoutes(Engine& engine);
void addSnapshotRoutes(Engine& engine);
void addRunCheckRoutes(Engine& engine);
void addComparisonRoutes(Engine& engine);
void addReconciliationRoutes(Engine& engine);
void addExportRoutes(Engine& engine);
void addStreamRoutes(Engine& engine);
void addScheduleRoutes(Engine& engine);
void addOverviewRoutes(Engine& engine);
void addAdHocSnapshotRoutes(Engine& engine);
void addSchemaChangeRoutes(Engine& engine);

/// Every family, in the order the table is searched.
void addAllRoutes(Engine& engine);

} // namespace pindrel::engine
