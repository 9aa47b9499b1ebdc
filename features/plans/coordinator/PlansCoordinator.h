#pragma once
// The owner of the Plans section: which page is shown (the list or the mapping editor), the project's
// plans as last read, the plans whose schema check runs, and the one mapping model the editor shows. Every
// engine call of the list goes through here; failures land in `lastError`, which stays until dismissed.
// The editor's own engine work belongs to its mapping model.

#include "client/core/DaemonClient.h"
#include "features/runs/engine/ScreenModel.h"
#include "client/core/EngineWork.h"
#include "features/mapping/model/MappingModel.h"
#include "features/plans/list/PlanListRows.h"
#include "records/plans/SavedPlan.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace pindrel {

class PlansCoordinator : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /// "list" or "editor".
    Q_PROPERTY(QString route READ routeName NOTIFY routeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY changed)
    Q_PROPERTY(bool hasPlans READ hasPlans NOTIFY changed)
    /// The list's rows (PlanRows.h), each with `checking`.
    Q_PROPERTY(pindrel::PlanListRows* rows READ rows CONSTANT)
    /// The MappingModel the editor page shows; a fresh one on every newMapping() and open(). None until the
    /// coordinator has its engine.
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping NOTIFY mappingChanged)
    /// The engine socket the editor's own tools (DDL comparison) use.
    Q_PROPERTY(QString socketPath READ socketPath NOTIFY engineChanged)

public:
    enum class Route { list, editor };
    using Clock = std::function<Timestamp()>;

    explicit PlansCoordinator(QObject* parent = nullptr);

    Route route() const { return route_; }
    const std::vector<SavedPlan>& plans() const { return plans_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    const QSet<QString>& checking() const { return checking_; }
    /// The editor's model; null until the coordinator has a client.
    MappingModel* mapping() const { return mapping_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    Q_INVOKABLE void loadPlans();
    /// Has the engine check the plan against both schemas and record the outcome, then reads the plans.
    Q_INVOKABLE void checkSchemas(const QString& id);
    /// Opens the editor on a fresh, empty mapping model and loads its connections.
    Q_INVOKABLE void newMapping();
    /// Opens the editor on a fresh mapping model and loads the listed plan into it, read afresh when the
    /// engine answers.
    Q_INVOKABLE void open(const QString& id);
    /// Back to the list, which is read again; the mapping model is kept as it is, unsaved edits included.
    Q_INVOKABLE void backToList();
    /// Deletes at once, without asking, then reads the plans.
    Q_INVOKABLE void deletePlan(const QString& id);
    Q_INVOKABLE void dismissError();
    /// What the hooks sheet needs of a listed plan: id, name, targetDatabase, beforeSQL, afterSQL.
    Q_INVOKABLE QVariantMap hooksPlan(const QString& id) const;

    QString routeName() const { return route_ == Route::editor ? QStringLiteral("editor") : QStringLiteral("list"); }
    QString lastErrorText() const { return lastError_.value_or(QString()); }
    bool hasPlans() const { return !plans_.empty(); }
    PlanListRows* rows() { return &rows_; }
    QString socketPath() const;

signals:
    void changed();
    void routeChanged();
    void mappingChanged();
    void loadFinished();
    void checkFinished(const QString& id);
    void deleteFinished(const QString& id);
    /// The plan handed to open() is loaded into its model (also when that model is no longer shown).
    void openFinished();

private:
    void engineReplaced() override;
    void projectReplaced() override;
    const SavedPlan* find(const QString& id) const;
    void setRoute(Route route);
    void setError(const std::exception_ptr& error);
    /// Puts a fresh model in `mapping`; the one it replaces is deleted once control returns to the event
    /// loop, and its engine replies are dropped with it.
    MappingModel* replaceMapping();

    /// Words the list anew from `plans_` and `checking_`.
    void showPlans();
    Timestamp now() const;

    Route route_ = Route::list;
    std::vector<SavedPlan> plans_;
    bool loading_ = false; // the first read to end clears it, as the list expects
    std::optional<QString> lastError_;
    QSet<QString> checking_;
    QPointer<MappingModel> mapping_;
    Clock clock_;
    PlanListRows rows_{this};
    EngineJobs jobs_{this};
};

} // namespace pindrel
