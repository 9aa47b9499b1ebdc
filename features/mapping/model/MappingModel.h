#pragma once
// The mapping editor's model: two endpoints, the table and column pairings between them and the plan they
// are saved into. It discovers a mapping for the chosen endpoints, takes the user's edits, has the engine
// check them, re-reads tables from both servers, saves the plan and checks a saved plan for drift.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here, and a result for a model
// that is gone is dropped. Asynchronous operations never throw: failures land in `lastError` (or the phase,
// or `targetSchemaError`), and the optional `done` runs once the operation has finished on every path.
//
// Replies that race: only the newest database list of a side, the newest discovery, the newest target
// schema read and the newest check are taken in; a check reply is applied only when no edit happened since
// it was sent (a new check is sent instead), so a late reply never undoes an edit.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/endpoints/choosing/EndpointChoosing.h"
#include "features/mapping/model/MappingPhase.h"
#include "features/mapping/model/PairFilter.h"
#include "records/connections/DatabaseEngine.h"
#include "records/mapping/DriftReport.h"
#include "records/mapping/Mapping.h"
#include "records/mapping/MappingSummary.h"
#include "records/mapping/TypeFinding.h"
#include "records/plans/SavedPlan.h"
#include "records/schema/DiscoveredDatabase.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pindrel {

class MappingModel : public pindrel::EndpointChoosing {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The plans coordinator makes the editor's mapping model.")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canDiscover READ canDiscover NOTIFY endpointsChanged)
    Q_PROPERTY(bool endpointsMatchSavedPlan READ endpointsMatchSavedPlan NOTIFY savedPlanChanged)

public:
    using Then = std::function<void()>;
    using Answer = std::function<void(bool)>;
    enum class Side { source, target };

    /// Contacts nothing.
    MappingModel(DaemonClient client, QString project, QObject* parent = nullptr);
    ~MappingModel() override;

    // State.
    const MappingPhase& phase() const { return phase_; }
    const Mapping& mapping() const { return mapping_; }
    const std::optional<MappingSummary>& summary() const { return summary_; }
    const std::vector<TypeFinding>& engineNotes() const { return engineNotes_; }
    const std::optional<DiscoveredDatabase>& targetSchema() const { return targetSchema_; }
    const std::optional<QString>& targetSchemaError() const { return targetSchemaError_; }
    const std::optional<QString>& sourceConnectionID() const { return sourceConnectionID_; }
    const std::optional<QString>& targetConnectionID() const { return targetConnectionID_; }
    const std::optional<QString>& sourceDatabase() const { return sourceDatabase_; }
    const std::optional<QString>& targetDatabase() const { return targetDatabase_; }
    const std::optional<SavedPlan>& savedPlan() const { return savedPlan_; }
    const std::optional<DriftReport>& drift() const { return drift_; }
    /// An engine operation of the editor is running. A display flag, not a lock: it stays true until every
    /// operation that set it has ended.
    bool busy() const { return busyCount_ > 0; }
    const std::optional<QString>& lastError() const { return lastError_; }
    const std::optional<QString>& selectedTable() const { return selectedTable_; }
    const QString& search() const { return search_; }
    PairFilter filter() const { return filter_; }
    const DaemonClient& client() const { return client_; }
    const QString& project() const { return project_; }

    // Plain writes. Each connection id assignment, equal or not, reloads that side's database names.
    void setSourceConnectionID(std::optional<QString> id);
    void setTargetConnectionID(std::optional<QString> id);
    void setSourceDatabase(std::optional<QString> name);
    void setTargetDatabase(std::optional<QString> name);
    void setLastError(std::optional<QString> text);
    void setSelectedTable(std::optional<QString> table);
    void setSearch(QString text);
    void setFilter(PairFilter filter);

    // Loading and discovery.
    void loadConnections(Then done = {});
    /// Loads a saved plan without asking for a proposal, then reads the target schema and checks for drift.
    void open(const SavedPlan& plan, Then done = {});
    /// Both connection ids set (any text) and both databases set and not empty.
    bool canDiscover() const;
    /// Asks the engine to propose a mapping for the chosen endpoints; nothing without all four.
    void discover(Then done = {});

    // EndpointChoosing.
    const std::vector<DaemonConnection>& connections() const override { return connections_; }
    QString chosenSourceID() const override { return sourceConnectionID_.value_or(QString()); }
    QString chosenTargetID() const override { return targetConnectionID_.value_or(QString()); }
    QString chosenSourceDatabase() const override { return sourceDatabase_.value_or(QString()); }
    QString chosenTargetDatabase() const override { return targetDatabase_.value_or(QString()); }
    QStringList sourceDatabases() const override { return sourceDatabases_; }
    QStringList targetDatabases() const override { return targetDatabases_; }
    bool mayCreateTargetDatabase() const override { return false; }
    QString newTargetDatabase() const override { return {}; }
    /// Once a plan is open or the new mapping has been saved.
    bool endpointsLocked() const override { return savedPlan_.has_value(); }
    void chooseSource(const QString& id) override { setSourceConnectionID(id); }
    void chooseTarget(const QString& id) override { setTargetConnectionID(id); }
    void chooseSourceDatabase(const QString& name) override { setSourceDatabase(name); }
    void chooseTargetDatabase(const QString& name) override { setTargetDatabase(name); }
    void nameNewTargetDatabase(const QString&) override {}
    void swapEnds() override { swapEndpoints(); }

    // Endpoints and saving.
    /// Reverses the direction; in `ready` with all ends chosen it discovers afresh.
    void swapEndpoints(Then done = {});
    /// Creates the plan the first time and updates it afterwards, then checks it for drift. The name is
    /// sent as given. Answers true on success.
    void save(const QString& name, Answer done = {});

    // What the grids show.
    std::vector<TablePair> filteredPairs() const;
    std::optional<TablePair> selectedPair() const;
    std::vector<DiscoveredTable> targetTableChoices() const;
    std::vector<DiscoveredColumn> targetColumnChoices(const QString& table) const;
    std::optional<QString> targetSchemaUnavailable() const;
    /// The selected pair that already points at this target table.
    std::optional<QString> claimantOfTargetTable(const QString& name) const;
    /// The included column of this table's pair that already points at this target column.
    std::optional<QString> claimantOfTargetColumn(const QString& column, const QString& table) const;

    // Edits, also callable from the grids' views. Tables and columns are named by their source names,
    // matched exactly.
    Q_INVOKABLE void setSelected(const QString& table, bool selected);
    /// Selecting never selects an unpaired pair; deselecting reaches every shown pair.
    Q_INVOKABLE void selectAll(bool selected);
    Q_INVOKABLE void setTargetTable(const QString& table, const QString& target);
    Q_INVOKABLE void setFilter(const QString& table, const QString& filter);
    Q_INVOKABLE void setColumnIncluded(const QString& table, const QString& column, bool included);
    Q_INVOKABLE void setColumnKey(const QString& table, const QString& column, bool key);
    Q_INVOKABLE void setTargetColumn(const QString& table, const QString& column, const QString& target);
    Q_INVOKABLE void setCast(const QString& table, const QString& column, const QString& cast);
    Q_INVOKABLE void setExpression(const QString& table, const QString& column, const QString& expression);
    /// Has the engine check the current mapping; nothing without all four ends.
    void reanalyse(Then done = {});

    // Re-reading from both servers.
    /// Re-reads one table, keeping the edits of the columns that still exist.
    void rediscover(const QString& table, Then done = {});
    /// Re-reads one table and pairs its columns from scratch.
    void resetColumns(const QString& table, Then done = {});
    void resetAll(Then done = {}) { discover(std::move(done)); }

    // The drift check.
    /// Checks the saved plan against both schemas; with `apply` the engine folds in what it can.
    void reconcile(bool apply, Then done = {});
    /// No saved plan, or all four ends present and equal to the plan's.
    bool endpointsMatchSavedPlan() const;
    /// A filter, an expression or a cast somewhere: what a reset of the whole mapping would lose.
    bool hasManualEdits() const;
    /// The mapping differs from the saved plan's (warnings and estimates aside): what a drift check or a
    /// re-discovery of a saved plan would discard.
    bool hasUnsavedEdits() const;
    /// The engine of a listed connection; MySQL 8 when unknown.
    DatabaseEngine engine(const QString& connectionID) const;

signals:
    void phaseChanged();
    void mappingChanged();
    void summaryChanged();
    void engineNotesChanged();
    void targetSchemaChanged();
    void targetSchemaErrorChanged();
    void connectionsChanged();
    void sourceDatabasesChanged();
    void targetDatabasesChanged();
    void sourceConnectionIDChanged();
    void targetConnectionIDChanged();
    void sourceDatabaseChanged();
    void targetDatabaseChanged();
    void savedPlanChanged();
    void driftChanged();
    void busyChanged();
    void lastErrorChanged();
    void selectedTableChanged();
    void searchChanged();
    void filterChanged();

private:
    struct Ends {
        std::string sourceConnectionID;
        std::string sourceDatabase;
        std::string targetConnectionID;
        std::string targetDatabase;
    };
    std::optional<Ends> ends() const;

    void loadDatabases(Side side);
    void loadTargetSchema(Then done);
    /// Shared by `rediscover` and `resetColumns`.
    void reread(const QString& table, bool keepEdits, Then done);
    void finishReread(const QString& table, std::size_t index, bool keepEdits, const DiscoveredDatabase& source,
                      DiscoveredDatabase target, Then done);
    void sendCheck(Then done);
    void rereadPlan(const std::string& id, Then done);

    /// Finds the pair and column by their exact source names, changes it and recounts; nothing when absent.
    template <class Change>
    void mutate(const QString& table, const QString& column, Change change);
    void recount();
    /// Re-points the columns of the pair at `index` after its target table changed.
    void reconciliationColumns(std::size_t index);
    TablePair* pair(const QString& table);
    const TablePair* pair(const QString& table) const;

    // Field writes with their notifications. `mapping`, `targetSchema` and `drift` notify on every write.
    void setPhase(MappingPhase phase);
    /// An edit of the current mapping (the user's or a re-read's).
    void editMapping(const std::function<void(Mapping&)>& change);
    /// A whole new mapping (discovery, a check reply, a drift check, an opened plan).
    void replaceMapping(Mapping mapping);
    void setSummary(std::optional<MappingSummary> summary);
    void setEngineNotes(std::vector<TypeFinding> notes);
    void setTargetSchema(std::optional<DiscoveredDatabase> schema);
    void setTargetSchemaError(std::optional<QString> text);
    void setConnections(std::vector<DaemonConnection> list);
    void setDatabases(Side side, QStringList names);
    void setSavedPlan(std::optional<SavedPlan> plan);
    void setDrift(std::optional<DriftReport> report);
    void beginBusy();
    void endBusy();
    void failWith(const std::exception_ptr& error);

    MappingPhase phase_;
    Mapping mapping_;
    std::optional<MappingSummary> summary_;
    std::vector<TypeFinding> engineNotes_;
    std::optional<DiscoveredDatabase> targetSchema_;
    std::optional<QString> targetSchemaError_;
    std::vector<DaemonConnection> connections_;
    QStringList sourceDatabases_;
    QStringList targetDatabases_;
    std::optional<QString> sourceConnectionID_;
    std::optional<QString> targetConnectionID_;
    std::optional<QString> sourceDatabase_;
    std::optional<QString> targetDatabase_;
    std::optional<SavedPlan> savedPlan_;
    std::optional<DriftReport> drift_;
    int busyCount_ = 0;
    std::optional<QString> lastError_;
    std::optional<QString> selectedTable_;
    QString search_;
    PairFilter filter_ = PairFilter::all;
    DaemonClient client_;
    QString project_;

    /// The pairs as last saved or read from the plan; what `hasUnsavedEdits` compares with.
    std::optional<std::vector<TablePair>> baseline_;
    /// Grows with every change of `mapping`; `replacements_` with every whole new mapping.
    std::uint64_t revision_ = 0;
    std::uint64_t replacements_ = 0;
    /// The newest request of each kind; a reply to an older one is dropped.
    std::uint64_t sourceDatabasesLoad_ = 0;
    std::uint64_t targetDatabasesLoad_ = 0;
    std::uint64_t discovery_ = 0;
    std::uint64_t schemaRead_ = 0;
    std::uint64_t check_ = 0;
    std::uint64_t driftCheck_ = 0;
    EngineJobs jobs_{this};
};

} // namespace pindrel
