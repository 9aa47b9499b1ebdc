// Re-reading one table from both servers: folding its current columns into its pair, or pairing them afresh.
#include "features/mapping/model/MappingModel.h"

#include "client/core/DaemonError.h"
#include "client/schema/SchemaRoutes.h"
#include "features/mapping/pairing/ColumnPairing.h"
#include "features/mapping/text/MappingText.h"

#include <memory>
#include <utility>

namespace pindrel {

namespace {

/// The two schema reads of one re-read, joined on the GUI thread. The source read decides first: when it
/// fails, the target read is stopped and its outcome ignored.
struct TwoReads {
    std::optional<Outcome<DiscoveredDatabase>> source;
    std::optional<Outcome<DiscoveredDatabase>> target;
    bool finished = false;
    std::stop_source targetStop;
    std::unique_ptr<std::stop_callback<std::function<void()>>> stopWithModel;
};

} // namespace

void MappingModel::rediscover(const QString& table, Then done) { reread(table, true, std::move(done)); }

void MappingModel::resetColumns(const QString& table, Then done) { reread(table, false, std::move(done)); }

void MappingModel::reread(const QString& table, bool keepEdits, Then done)
{
    const auto chosen = ends();
    const TablePair* p = chosen ? pair(table) : nullptr;
    if (!p) {
        if (done)
            done();
        return;
    }
    const auto index = static_cast<std::size_t>(p - mapping_.pairs.data());
    beginBusy();

    auto reads = std::make_shared<TwoReads>();
    reads->stopWithModel = std::make_unique<std::stop_callback<std::function<void()>>>(
        jobs_.token(), std::function<void()>([stop = reads->targetStop]() mutable { stop.request_stop(); }));

    auto settle = [this, reads, table, index, keepEdits, done = std::move(done)]() mutable {
        if (reads->finished || !reads->source)
            return;
        if (!reads->source->ok()) {
            reads->finished = true;
            reads->targetStop.request_stop();
            failWith(reads->source->error());
        } else if (!reads->target) {
            return;
        } else if (!reads->target->ok()) {
            reads->finished = true;
            failWith(reads->target->error());
        } else {
            reads->finished = true;
            finishReread(table, index, keepEdits, reads->source->value(), std::move(reads->target->value()),
                         std::move(done));
            return;
        }
        endBusy();
        if (done)
            done();
    };
    auto shared = std::make_shared<decltype(settle)>(std::move(settle));

    // Each read carries its own copy of the ends, so a change of the endpoints meanwhile reads nothing else.
    jobs_.run([client = client_, id = chosen->sourceConnectionID, database = chosen->sourceDatabase](std::stop_token stop) {
        return schema(client, id, database, stop);
    },
              [reads, shared](Outcome<DiscoveredDatabase> outcome) {
                  reads->source = std::move(outcome);
                  (*shared)();
              });
    runEngineWork(this, reads->targetStop.get_token(),
                  [client = client_, id = chosen->targetConnectionID, database = chosen->targetDatabase](std::stop_token stop) {
                      return schema(client, id, database, stop);
                  },
                  [reads, shared](Outcome<DiscoveredDatabase> outcome) {
                      reads->target = std::move(outcome);
                      (*shared)();
                  });
}

void MappingModel::finishReread(const QString& table, std::size_t index, bool keepEdits,
                                const DiscoveredDatabase& source, DiscoveredDatabase target, Then done)
{
    auto finish = [this, done = std::move(done)] {
        endBusy();
        if (done)
            done();
    };
    // This read is fresher than any target schema read still in flight.
    ++schemaRead_;
    setTargetSchema(std::move(target));
    if (!keepEdits)
        setTargetSchemaError(std::nullopt);

    const DiscoveredTable* sourceTable = findTable(source, table.toStdString());
    if (!sourceTable) {
        setLastError(mappingtext::tableGoneFromSource(table));
        finish();
        return;
    }
    // The pair is written back by the position it had when the reads started, and only while that position
    // still holds the same table: a mapping replaced meanwhile never receives another table's columns.
    if (index >= mapping_.pairs.size() || mapping_.pairs[index].sourceTable != table.toStdString()) {
        finish();
        return;
    }
    const TablePair& current = mapping_.pairs[index];
    const DiscoveredTable* targetTable =
        current.targetTable.empty() ? nullptr : findTable(*targetSchema_, current.targetTable);
    std::vector<ColumnPair> columns = keepEdits ? rediscoveredColumns(current.columns, *sourceTable, targetTable)
                                                : resetColumnPairs(*sourceTable, targetTable);
    const std::int64_t rowEstimate = sourceTable->rowEstimate;
    editMapping([&](Mapping& m) {
        m.pairs[index].columns = std::move(columns);
        m.pairs[index].rowEstimate = rowEstimate;
    });
    setLastError(std::nullopt);
    reanalyse(std::move(finish));
}

} // namespace pindrel
