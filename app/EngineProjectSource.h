#pragma once
// The active project as the root reads it, from the engine's project list: the project stored under
// "project.active" while it can be selected, else the first that can. Stands in for the project store.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/shell/root/ProjectSource.h"

#include <QSettings>

namespace pindrel {

class EngineProjectSource : public ProjectSource {
    Q_OBJECT
public:
    EngineProjectSource(DaemonClient client, QSettings& settings, QObject* parent = nullptr);

    std::optional<QString> activeID() const override { return active_; }
    bool loading() const override { return loading_; }
    void load() override;

private:
    DaemonClient client_;
    QSettings& settings_;
    EngineJobs jobs_{this};
    std::optional<QString> active_;
    bool loading_ = false;
};

} // namespace pindrel
