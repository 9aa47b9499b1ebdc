// The drift check of a saved plan and the reads around it.
#include "features/mapping/model/MappingModel.h"

#include "client/core/DaemonError.h"
#include "client/plans/PlanRoutes.h"

#include <algorithm>
#include <utility>

namespace pindrel {

namespace {

/// The same pairings, whatever warnings and row estimates the engine attached since.
bool sameEdits(const std::vector<TablePair>& a, const std::vector<TablePair>& b)
{
    // Order counts: orders, users against users, orders is a difference, and so is a list of
    // another length.
    return std::ranges::equal(a, b, [](const TablePair& x, const TablePair& y) {
        return x.sourceTable == y.sourceTable && x.targetTable == y.targetTable && x.selected == y.selected
            && x.filter == y.filter && x.columns == y.columns;
    });
}

} // namespace

// Asks the engine to compare the saved plan with the databases and takes over the outcome. The
// model stays busy until the last step ends, and done runs once on every path, including failure
// and a superseded check.
void MappingModel::reconcile(bool apply, Then done)
{
    if (!savedPlan_) {
        // With nothing to check, done still runs, so a caller can chain its next step without
        // testing for a plan.
        if (done)
            done();
        return;
    }
    beginBusy();
    // Two stamps are kept for judging the reply. The sequence shows whether a newer check has
    // started, the revision whether the mapping changed meanwhile. If check 5 starts while 4 is
    // running, the reply to 4 changes neither mapping nor drift and reports no error, but still
    // ends its busy state.
    const std::uint64_t sequence = ++driftCheck_;
    const std::uint64_t revision = revision_;
    const std::string id = savedPlan_->id;
    jobs_.run([client = client_, id, apply](std::stop_token stop) { return reconcilePlan(client, id, apply, stop); },
              [this, sequence, revision, id, apply, done = std::move(done)](Outcome<DriftReport> outcome) mutable {
                  // Holds the closing steps in one place; each path calls it or hands it on
                  // exactly once, which keeps endBusy paired with beginBusy.
                  auto finish = [this, done = std::move(done)] {
                      endBusy();
                      if (done)
                          done();
                  };
                  if (!outcome.ok()) {
                      if (sequence == driftCheck_)
                          failWith(outcome.error());
                      finish();
                      return;
                  }
                  if (sequence == driftCheck_) {
                      DriftReport& report = outcome.value();
                      // Edits made while the check ran stay; the report still says what drifted.
                      if (revision == revision_) {
                          replaceMapping(report.mapping);
                          setSummary(report.summary);
                          // The baseline moves together with the mapping, so the reconciled pairs
                          // do not count as unsaved edits. This has to happen before setDrift,
                          // which moves the report away.
                          baseline_ = report.mapping.pairs;
                      }
                      setDrift(std::move(report));
                  }
                  // After an apply the plan is read again even if this check was superseded, and
                  // the busy state lasts until that read is over.
                  if (apply)
                      rereadPlan(id, std::move(finish));
                  else
                      finish();
              });
}

void MappingModel::rereadPlan(const std::string& id, Then done)
{
    jobs_.run([client = client_, id](std::stop_token stop) { return plan(client, id, stop); },
              [this, id, done = std::move(done)](Outcome<SavedPlan> outcome) {
                  // A failed re-read keeps the plan we have: it still exists under the same id, and forgetting
                  // it would make the next Save create a second one.
                  if (!outcome.ok())
                      failWith(outcome.error());
                  else if (savedPlan_ && savedPlan_->id == id)
                      setSavedPlan(std::move(outcome.value()));
                  // Runs after failure too; when reconcile is the caller, this is what ends the
                  // busy state.
                  if (done)
                      done();
              });
}

bool MappingModel::endpointsMatchSavedPlan() const
{
    // With no saved plan there is nothing to differ from.
    if (!savedPlan_)
        return true;
    const auto chosen = ends();
    // An unset end leaves chosen empty, which counts as a mismatch.
    return chosen && chosen->sourceConnectionID == savedPlan_->sourceConnectionID
        && chosen->targetConnectionID == savedPlan_->targetConnectionID
        && chosen->sourceDatabase == savedPlan_->sourceDatabase && chosen->targetDatabase == savedPlan_->targetDatabase;
}

bool MappingModel::hasManualEdits() const
{
    // Only a row filter, an expression or a cast counts. A changed target, key or selection does
    // not.
    return std::ranges::any_of(mapping_.pairs, [](const TablePair& p) {
        return !p.filter.empty()
            || std::ranges::any_of(p.columns, [](const ColumnPair& c) { return !c.expression.empty() || !c.cast.empty(); });
    });
}

bool MappingModel::hasUnsavedEdits() const
{
    // Needs both a plan and a baseline; a mapping that was never saved answers false however much
    // it was edited.
    return savedPlan_ && baseline_ && !sameEdits(mapping_.pairs, *baseline_);
}

DatabaseEngine MappingModel::engine(const QString& connectionID) const
{
    const auto c = connection(connectionID);
    // An unknown connection and an engine name that cannot be parsed both end in mysql8, so
    // callers get a value either way and cannot tell the fallback from a real match.
    return (c ? json::fromText<DatabaseEngine>(c->engine) : std::nullopt).value_or(DatabaseEngine::mysql8);
}

} // namespace pindrel
