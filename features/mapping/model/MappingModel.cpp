// The model's fields and their notifications, loading the connections and database lists, opening a plan,
// reading the target schema and discovery.
#include "features/mapping/model/MappingModel.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/mapping/MappingRoutes.h"
#include "client/schema/SchemaRoutes.h"
#include "features/mapping/text/MappingText.h"

#include <utility>

namespace pindrel {

namespace {

// Holds the model's state and fills it from the engine. Each field is written through a setter
// that emits its signal, many of them only on a real change. Loads run as jobs on copied values,
// and their replies come back to those setters. Where replies can race, a counter raised at the
// start is compared on arrival, so an older one leaves the state alone. Opening a plan and
// discovering both fill the mapping first and then read the target schema.
QStringList texts(const std::vector<std::string>& values)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(values.size()));
    for (const std::string& v : values)
        out.push_back(QString::fromStdString(v));
    return out;
}

} // namespace

MappingModel::MappingModel(DaemonClient client, QString project, QObject* parent)
    : EndpointChoosing(parent), client_(std::move(client)), project_(std::move(project))
{
}

MappingModel::~MappingModel() = default;

// Field writes.

void MappingModel::setPhase(MappingPhase phase)
{
    if (phase_ == phase)
        return;
    phase_ = std::move(phase);
    emit phaseChanged();
}

// Counts as an edit even if the change writes the same value. The revision grows before the
// signal, so a check started by a listener already notes the new one.
void MappingModel::editMapping(const std::function<void(Mapping&)>& change)
{
    change(mapping_);
    ++revision_;
    emit mappingChanged();
}

void MappingModel::replaceMapping(Mapping mapping)
{
    mapping_ = std::move(mapping);
    ++revision_;
    // Lets a check in flight tell a new mapping from an edit: after an edit it is sent again,
    // after a replacement it is dropped.
    ++replacements_;
    emit mappingChanged();
}

void MappingModel::setSummary(std::optional<MappingSummary> summary)
{
    if (summary_ == summary)
        return;
    summary_ = summary;
    emit summaryChanged();
}

void MappingModel::setEngineNotes(std::vector<TypeFinding> notes)
{
    if (engineNotes_ == notes)
        return;
    engineNotes_ = std::move(notes);
    emit engineNotesChanged();
}

// Notifies without comparing, so clearing a schema that is already empty still emits.
void MappingModel::setTargetSchema(std::optional<DiscoveredDatabase> schema)
{
    targetSchema_ = std::move(schema);
    emit targetSchemaChanged();
}

void MappingModel::setTargetSchemaError(std::optional<QString> text)
{
    if (targetSchemaError_ == text)
        return;
    targetSchemaError_ = std::move(text);
    emit targetSchemaErrorChanged();
}

void MappingModel::setConnections(std::vector<DaemonConnection> list)
{
    if (connections_ == list)
        return;
    connections_ = std::move(list);
    emit connectionsChanged();
    emit endpointsChanged();
}

void MappingModel::setDatabases(Side side, QStringList names)
{
    QStringList& list = side == Side::source ? sourceDatabases_ : targetDatabases_;
    if (list == names)
        return;
    list = std::move(names);
    if (side == Side::source)
        emit sourceDatabasesChanged();
    else
        emit targetDatabasesChanged();
    emit endpointsChanged();
}

void MappingModel::setSourceConnectionID(std::optional<QString> id)
{
    if (sourceConnectionID_ != id) {
        sourceConnectionID_ = std::move(id);
        emit sourceConnectionIDChanged();
        emit endpointsChanged();
    }
    // Outside the comparison on purpose: choosing the same connection again refreshes its database
    // names.
    loadDatabases(Side::source);
}

void MappingModel::setTargetConnectionID(std::optional<QString> id)
{
    if (targetConnectionID_ != id) {
        targetConnectionID_ = std::move(id);
        emit targetConnectionIDChanged();
        emit endpointsChanged();
    }
    loadDatabases(Side::target);
}

void MappingModel::setSourceDatabase(std::optional<QString> name)
{
    if (sourceDatabase_ == name)
        return;
    sourceDatabase_ = std::move(name);
    emit sourceDatabaseChanged();
    emit endpointsChanged();
}

void MappingModel::setTargetDatabase(std::optional<QString> name)
{
    if (targetDatabase_ == name)
        return;
    targetDatabase_ = std::move(name);
    emit targetDatabaseChanged();
    emit endpointsChanged();
}

void MappingModel::setSavedPlan(std::optional<SavedPlan> plan)
{
    // Plans compare by id and revision only; a re-read with a new check state must still be shown.
    const bool same = savedPlan_.has_value() == plan.has_value()
        && (!plan || (*savedPlan_ == *plan && savedPlan_->toJson() == plan->toJson()));
    savedPlan_ = std::move(plan);
    if (same)
        return;
    emit savedPlanChanged();
    emit endpointsChanged();
}

void MappingModel::setDrift(std::optional<DriftReport> report)
{
    drift_ = std::move(report);
    emit driftChanged();
}

void MappingModel::beginBusy()
{
    // Signals only at the edges. With two operations overlapping, the count goes 0, 1, 2, 1, 0 and
    // busyChanged is emitted twice, on the first step and the last.
    if (busyCount_++ == 0)
        emit busyChanged();
}

void MappingModel::endBusy()
{
    // A call at zero does nothing, so the count cannot go negative.
    if (busyCount_ > 0 && --busyCount_ == 0)
        emit busyChanged();
}

void MappingModel::setLastError(std::optional<QString> text)
{
    if (lastError_ == text)
        return;
    lastError_ = std::move(text);
    emit lastErrorChanged();
}

void MappingModel::failWith(const std::exception_ptr& error) { setLastError(QString::fromStdString(errorDescription(error))); }

void MappingModel::setSelectedTable(std::optional<QString> table)
{
    if (selectedTable_ == table)
        return;
    selectedTable_ = std::move(table);
    emit selectedTableChanged();
}

void MappingModel::setSearch(QString text)
{
    if (search_ == text)
        return;
    search_ = std::move(text);
    emit searchChanged();
}

void MappingModel::setFilter(PairFilter filter)
{
    if (filter_ == filter)
        return;
    filter_ = filter;
    emit filterChanged();
}

// Asks only that the four values are set. An empty database name passes here but not in
// canDiscover.
std::optional<MappingModel::Ends> MappingModel::ends() const
{
    if (!sourceConnectionID_ || !targetConnectionID_ || !sourceDatabase_ || !targetDatabase_)
        return std::nullopt;
    return Ends{sourceConnectionID_->toStdString(), sourceDatabase_->toStdString(),
                targetConnectionID_->toStdString(), targetDatabase_->toStdString()};
}

// Loading.

void MappingModel::loadConnections(Then done)
{
    jobs_.run([client = client_, project = project_.toStdString()](std::stop_token stop) {
        // Qualified because the member function connections() would hide the free one.
        return pindrel::connections(client, project, stop);
    },
              [this, done = std::move(done)](Outcome<std::vector<DaemonConnection>> outcome) {
                  if (outcome.ok())
                      setConnections(std::move(outcome.value()));
                  else
                      failWith(outcome.error());
                  if (done)
                      done();
              });
}

void MappingModel::loadDatabases(Side side)
{
    const std::optional<QString>& id = side == Side::source ? sourceConnectionID_ : targetConnectionID_;
    // Without a connection nothing is asked for, and the list stays as it is.
    if (!id)
        return;
    // Only the newest load of a side is taken in: a slow reply for a connection chosen before must not
    // fill the list of the one chosen since.
    std::uint64_t& newest = side == Side::source ? sourceDatabasesLoad_ : targetDatabasesLoad_;
    const std::uint64_t sequence = ++newest;
    jobs_.run([client = client_, id = id->toStdString()](std::stop_token stop) {
        // The names come from probing the connection, so a connection that fails its probe shows
        // up as the last error.
        return validateConnection(client, id, stop);
    },
              [this, side, sequence](Outcome<ProbeOutcome> outcome) {
                  // Tested before the outcome, so an outdated failure is not reported either.
                  if (sequence != (side == Side::source ? sourceDatabasesLoad_ : targetDatabasesLoad_))
                      return;
                  if (outcome.ok())
                      setDatabases(side, texts(outcome.value().databases));
                  else
                      failWith(outcome.error());
              });
}

void MappingModel::loadTargetSchema(Then done)
{
    // Returns without touching the schema or its error, but still runs done so that a chain such
    // as open goes on.
    if (!targetConnectionID_ || !targetDatabase_) {
        if (done)
            done();
        return;
    }
    const std::uint64_t sequence = ++schemaRead_;
    jobs_.run([client = client_, id = targetConnectionID_->toStdString(),
               database = targetDatabase_->toStdString()](std::stop_token stop) {
        return schema(client, id, database, stop);
    },
              [this, sequence, done = std::move(done)](Outcome<DiscoveredDatabase> outcome) {
                  // An outdated reply changes nothing, yet done below runs for it too, because
                  // callers wait on it to finish their own work.
                  if (sequence == schemaRead_) {
                      if (outcome.ok()) {
                          setTargetSchema(std::move(outcome.value()));
                          setTargetSchemaError(std::nullopt);
                      } else {
                          // The old tables are cleared along with the failure, so the grids do not
                          // offer choices from an earlier read.
                          setTargetSchema(std::nullopt);
                          setTargetSchemaError(QString::fromStdString(errorDescription(outcome.error())));
                      }
                  }
                  if (done)
                      done();
              });
}

void MappingModel::open(const SavedPlan& plan, Then done)
{
    setSavedPlan(plan);
    // Endpoints are set before loadTargetSchema runs, since it reads the target's id and database
    // from the fields.
    setSourceConnectionID(QString::fromStdString(plan.sourceConnectionID));
    setTargetConnectionID(QString::fromStdString(plan.targetConnectionID));
    setSourceDatabase(QString::fromStdString(plan.sourceDatabase));
    setTargetDatabase(QString::fromStdString(plan.targetDatabase));
    // A plan without a mapping leaves the present mapping and summary in place.
    if (plan.mapping) {
        replaceMapping(*plan.mapping);
        setSummary(plan.summary);
    }
    // Taken after the mapping is replaced, so a plan just opened has no unsaved edits.
    baseline_ = mapping_.pairs;
    setPhase(MappingPhase::ready());
    // The drift check waits for the schema read to end, whether it succeeded or not.
    loadTargetSchema([this, done = std::move(done)]() mutable { reconcile(false, std::move(done)); });
}

bool MappingModel::canDiscover() const
{
    return sourceConnectionID_ && targetConnectionID_ && sourceDatabase_ && !sourceDatabase_->isEmpty()
        && targetDatabase_ && !targetDatabase_->isEmpty();
}

void MappingModel::discover(Then done)
{
    const auto chosen = ends();
    if (!chosen) {
        if (done)
            done();
        return;
    }
    setPhase(MappingPhase::discovering());
    // Raised by every discovery, including one that is later outdated, so each must reach finish
    // exactly once.
    beginBusy();
    // Only the newest discovery is shown: one started for the reversed direction replaces an older one.
    const std::uint64_t sequence = ++discovery_;
    jobs_.run([client = client_, e = *chosen](std::stop_token stop) {
        return previewMapping(client, e.sourceConnectionID, e.sourceDatabase, e.targetConnectionID, e.targetDatabase, stop);
    },
              [this, sequence, done = std::move(done)](Outcome<MappingPreview> outcome) mutable {
                  // Takes over done, which is why the later paths call finish and not done.
                  auto finish = [this, done = std::move(done)] {
                      endBusy();
                      if (done)
                          done();
                  };
                  // The phase is left alone here, as it now belongs to the newer discovery.
                  if (sequence != discovery_) {
                      finish();
                      return;
                  }
                  if (!outcome.ok()) {
                      QString why = QString::fromStdString(errorDescription(outcome.error()));
                      // Makes sure the failed phase has a text to show.
                      if (why.isEmpty())
                          why = mappingtext::schemasUnreadable();
                      setPhase(MappingPhase::failed(why));
                      finish();
                      return;
                  }
                  MappingPreview& preview = outcome.value();
                  // On failure the code returns above, so the previous mapping survives a failed
                  // discovery.
                  replaceMapping(std::move(preview.mapping));
                  setSummary(preview.summary);
                  setEngineNotes(std::move(preview.engineNotes));
                  loadTargetSchema([this, sequence, finish = std::move(finish)] {
                      // Compared a second time because another discovery may have started during
                      // the schema read.
                      if (sequence == discovery_) {
                          std::optional<QString> first;
                          for (const TablePair& p : mapping_.pairs)
                              if (p.selected) {
                                  first = QString::fromStdString(p.sourceTable);
                                  break;
                              }
                          // With no selected pair, first is empty and the selection is cleared.
                          setSelectedTable(first);
                          // An earlier drift report described the mapping that was just replaced.
                          setDrift(std::nullopt);
                          // Set last, so that listeners to the phase find the mapping, the schema
                          // result and the selection in place.
                          setPhase(MappingPhase::ready());
                      }
                      finish();
                  });
              });
}

} // namespace pindrel
