// Reversing the endpoints and saving the mapping as a plan.
#include "features/mapping/model/MappingModel.h"

#include "client/plans/PlanRoutes.h"

#include <utility>

namespace pindrel {

// Reverses the direction of the mapping and saves it as a plan. A swap exchanges ids, databases
// and lists in place, drops what was known of the old target and may start a new discovery. A save
// sends a copy of the mapping, stays busy through the drift check that follows and only then
// answers.
void MappingModel::swapEndpoints(Then done)
{
    std::swap(sourceConnectionID_, targetConnectionID_);
    if (sourceConnectionID_ != targetConnectionID_) {
        emit sourceConnectionIDChanged();
        emit targetConnectionIDChanged();
    }
    // The ids are already exchanged, so each load asks for its side's new connection. The lists
    // exchanged below serve until the replies arrive.
    loadDatabases(Side::target);
    loadDatabases(Side::source);

    const bool databasesDiffer = sourceDatabase_ != targetDatabase_;
    std::swap(sourceDatabase_, targetDatabase_);
    if (databasesDiffer) {
        emit sourceDatabaseChanged();
        emit targetDatabaseChanged();
    }
    if (sourceDatabases_ != targetDatabases_) {
        std::swap(sourceDatabases_, targetDatabases_);
        emit sourceDatabasesChanged();
        emit targetDatabasesChanged();
    }
    emit endpointsChanged();

    // A read of the old target still in flight must not fill the schema of the new one.
    ++schemaRead_;
    setTargetSchema(std::nullopt);
    setTargetSchemaError(std::nullopt);
    setDrift(std::nullopt);

    if (phase_ == MappingPhase::ready() && canDiscover()) {
        discover(std::move(done));
        return;
    }
    if (done)
        done();
}

void MappingModel::save(const QString& name, Answer done)
{
    beginBusy();
    setLastError(std::nullopt);
    auto fail = [this, done](bool setError, const std::exception_ptr& error = {}) {
        if (setError)
            failWith(error);
        endBusy();
        if (done)
            done(false);
    };

    // Edits can go on while the request runs, so the baseline is later taken from this copy; later
    // edits are not mistaken for saved ones.
    const Mapping sent = mapping_;
    auto stored = [this, done, sent](Outcome<SavedPlan> outcome) {
        if (!outcome.ok()) {
            failWith(outcome.error());
            endBusy();
            if (done)
                done(false);
            return;
        }
        setSavedPlan(std::move(outcome.value()));
        baseline_ = sent.pairs;
        // The plan is stored by now, so the answer is true whatever the drift check finds.
        reconcile(false, [this, done] {
            endBusy();
            if (done)
                done(true);
        });
    };

    if (!savedPlan_) {
        const auto chosen = ends();
        if (!chosen) {
            fail(false);
            return;
        }
        jobs_.run([client = client_, project = project_.toStdString(), name = name.toStdString(), e = *chosen,
                   sent](std::stop_token stop) {
            return createPlan(client, project, name, e.sourceConnectionID, e.sourceDatabase, e.targetConnectionID,
                              e.targetDatabase, sent, stop);
        },
                  std::move(stored));
        return;
    }
    // An update sends no endpoints, only the plan's id, the name and the mapping.
    jobs_.run([client = client_, id = savedPlan_->id, name = name.toStdString(), sent](std::stop_token stop) {
        return savePlan(client, id, name, sent, stop);
    },
              std::move(stored));
}

} // namespace pindrel
