/*
 * Fetches the engine's projects as a job and picks the active one from the reply. Listeners hear
 * of a change twice per load: when it starts and when its outcome is in.
 */
#include "app/EngineProjectSource.h"

#include "client/projects/ProjectRoutes.h"

namespace pindrel {

EngineProjectSource::EngineProjectSource(DaemonClient client, QSettings& settings, QObject* parent)
    : ProjectSource(parent), client_(std::move(client)), settings_(settings)
{
}

void EngineProjectSource::load()
{
    loading_ = true;
    emit changed();
    jobs_.run([client = client_](std::stop_token stop) { return projects(client, stop); },
              [this](Outcome<std::vector<DaemonProject>> outcome) {
                  loading_ = false;
                  if (outcome.ok()) {
                      const QString stored = settings_.value(QStringLiteral("project.active")).toString();
                      std::optional<QString> pick;
                      for (const DaemonProject& p : outcome.value()) {
                          if (p.isArchived())
                              continue;
                          const QString id = QString::fromStdString(p.id);
                          // The first unarchived project is a fallback that a later match
                          // replaces: with A, B and C listed, stored C gives C, while a stored but
                          // archived B leaves A.
                          if (!pick || id == stored)
                              pick = id;
                          if (id == stored)
                              break;
                      }
                      // An empty or fully archived list clears the active project; a failed load
                      // keeps the previous one.
                      active_ = pick;
                  }
                  emit changed();
              });
}

} // namespace pindrel
