// What the grids show of the mapping, the user's edits, the local recount and the engine's check.
#include "features/mapping/model/MappingModel.h"

#include "client/core/DaemonError.h"
#include "client/mapping/MappingRoutes.h"
#include "features/mapping/pairing/ColumnPairing.h"
#include "features/mapping/pairing/NameFolding.h"
#include "features/mapping/text/MappingText.h"

#include <algorithm>
#include <utility>

namespace pindrel {

namespace {

// Answers what the grids ask about the mapping and takes the user's edits to it. Reads hand out
// copies, while edits find the live pair by its source name and write through editMapping, which
// raises the revision and notifies. Many edits then recount the summary locally, and some go on to
// have the engine check the result. A check works on a copy of the mapping, and counters noted
// when it was sent decide whether its reply is applied, dropped or followed by another check.
bool contains(const std::string& name, const QString& lowered)
{
    return QString::fromStdString(name).toLower().contains(lowered);
}

bool passes(const TablePair& p, PairFilter filter)
{
    // Problems takes in warnings as well as errors, and an unpaired table is one whose target name
    // is empty.
    switch (filter) {
    case PairFilter::all: return true;
    case PairFilter::selected: return p.selected;
    case PairFilter::problems: return p.errorCount() >= 1 || p.warnCount() > 0;
    case PairFilter::unpaired: return p.targetTable.empty();
    }
    // Reached only by a value outside the enumerators, which then hides nothing.
    return true;
}

} // namespace

// Gives a pointer into mapping_.pairs, found by a case-sensitive search, so it must not be kept
// once the mapping is replaced. Null when no pair has that source name.
TablePair* MappingModel::pair(const QString& table)
{
    const std::string wanted = table.toStdString();
    const auto it = std::ranges::find_if(mapping_.pairs, [&](const TablePair& p) { return p.sourceTable == wanted; });
    return it == mapping_.pairs.end() ? nullptr : &*it;
}

const TablePair* MappingModel::pair(const QString& table) const
{
    // Dropping const changes nothing here, since the other overload only searches.
    return const_cast<MappingModel*>(this)->pair(table);
}

std::vector<TablePair> MappingModel::filteredPairs() const
{
    // The helper lowers only the table name, so the search text must be lowered first: "ORD"
    // becomes "ord" and then finds Orders on either side of a pair.
    const QString lowered = search_.toLower();
    std::vector<TablePair> out;
    for (const TablePair& p : mapping_.pairs) {
        if (!search_.isEmpty() && !contains(p.sourceTable, lowered) && !contains(p.targetTable, lowered))
            continue;
        if (passes(p, filter_))
            out.push_back(p);
    }
    return out;
}

std::optional<TablePair> MappingModel::selectedPair() const
{
    if (!selectedTable_)
        return std::nullopt;
    const TablePair* p = pair(*selectedTable_);
    // The selection is kept as a name and can outlive its pair when a new mapping comes in.
    return p ? std::optional<TablePair>(*p) : std::nullopt;
}

std::vector<DiscoveredTable> MappingModel::targetTableChoices() const
{
    return targetSchema_ ? targetSchema_->tables : std::vector<DiscoveredTable>{};
}

std::vector<DiscoveredColumn> MappingModel::targetColumnChoices(const QString& table) const
{
    const TablePair* p = pair(table);
    if (!p || !targetSchema_)
        return {};
    // Looked up by name in the schema last read, so a target table that is not in it offers no
    // columns.
    const DiscoveredTable* target = findTable(*targetSchema_, p->targetTable);
    return target ? target->columns : std::vector<DiscoveredColumn>{};
}

std::optional<QString> MappingModel::targetSchemaUnavailable() const
{
    // Tested first because a failed read also clears the schema, which would otherwise be reported
    // as not read yet.
    if (targetSchemaError_)
        return mappingtext::targetTablesUnreadable(*targetSchemaError_);
    if (!targetSchema_)
        return mappingtext::targetTablesNotReadYet();
    return std::nullopt;
}

// Deselected pairs claim nothing, and case is ignored: a selected pair pointing at ORDERS claims
// orders. The first match wins, and it can be the very table the caller is asking for.
std::optional<QString> MappingModel::claimantOfTargetTable(const QString& name) const
{
    const std::string wanted = name.toStdString();
    for (const TablePair& p : mapping_.pairs)
        if (p.selected && sameIgnoringCase(p.targetTable, wanted))
            return QString::fromStdString(p.sourceTable);
    return std::nullopt;
}

std::optional<QString> MappingModel::claimantOfTargetColumn(const QString& column, const QString& table) const
{
    const TablePair* p = pair(table);
    if (!p)
        return std::nullopt;
    const std::string wanted = column.toStdString();
    for (const ColumnPair& c : p->columns)
        if (c.included && sameIgnoringCase(c.targetColumn, wanted))
            return QString::fromStdString(c.sourceColumn);
    return std::nullopt;
}

void MappingModel::recount() { setSummary(MappingSummary::counting(mapping_)); }

template <class Change>
void MappingModel::mutate(const QString& table, const QString& column, Change change)
{
    TablePair* p = pair(table);
    if (!p)
        return;
    const std::string wanted = column.toStdString();
    const auto it = std::ranges::find_if(p->columns, [&](const ColumnPair& c) { return c.sourceColumn == wanted; });
    if (it == p->columns.end())
        return;
    // The iterator already points into mapping_, so the argument goes unused; going through
    // editMapping is what raises the revision and tells the views.
    editMapping([&](Mapping&) { change(*it); });
    recount();
}

void MappingModel::setSelected(const QString& table, bool selected)
{
    TablePair* p = pair(table);
    if (!p)
        return;
    editMapping([&](Mapping&) { p->selected = selected; });
    recount();
}

void MappingModel::selectAll(bool selected)
{
    // Taken before anything changes: under the selected filter, deselecting a pair would otherwise
    // alter the list being walked.
    const std::vector<TablePair> shown = filteredPairs();
    editMapping([&](Mapping&) {
        for (const TablePair& s : shown) {
            TablePair* p = pair(QString::fromStdString(s.sourceTable));
            // When selecting, pairs without a target are passed over; when deselecting, they are
            // not.
            if (!p || (selected && p->targetTable.empty()))
                continue;
            p->selected = selected;
        }
    });
    recount();
}

void MappingModel::setTargetTable(const QString& table, const QString& target)
{
    TablePair* p = pair(table);
    if (!p)
        return;
    // The position in the vector, which reconciliationColumns takes instead of a pointer.
    const auto index = static_cast<std::size_t>(p - mapping_.pairs.data());
    editMapping([&](Mapping&) {
        p->targetTable = target.toStdString();
        // Clearing the target deselects the pair but leaves its columns as they are. Naming one
        // selects the pair, even if the user had deselected it before.
        if (target.isEmpty()) {
            p->selected = false;
        } else {
            p->selected = true;
            reconciliationColumns(index);
        }
    });
    reanalyse();
}

// Leaves the columns untouched when the schema has not been read or does not hold the new target
// table.
void MappingModel::reconciliationColumns(std::size_t index)
{
    if (!targetSchema_ || index >= mapping_.pairs.size())
        return;
    TablePair& p = mapping_.pairs[index];
    if (const DiscoveredTable* target = findTable(*targetSchema_, p.targetTable))
        repairColumns(p.columns, *target);
}

void MappingModel::setFilter(const QString& table, const QString& filter)
{
    TablePair* p = pair(table);
    if (!p)
        return;
    editMapping([&](Mapping&) { p->filter = filter.toStdString(); });
}

void MappingModel::setColumnIncluded(const QString& table, const QString& column, bool included)
{
    mutate(table, column, [included](ColumnPair& c) { c.included = included; });
    // The engine's warnings name the columns that are not copied: they are read again so that none stays stale.
    reanalyse();
}

void MappingModel::setColumnKey(const QString& table, const QString& column, bool key)
{
    // A key change is counted locally only; no engine check follows.
    mutate(table, column, [key](ColumnPair& c) { c.key = key; });
}

void MappingModel::setTargetColumn(const QString& table, const QString& column, const QString& target)
{
    mutate(table, column, [target = target.toStdString()](ColumnPair& c) {
        c.targetColumn = target;
        // A column that loses its target is left out as well. Giving it a target later does not
        // include it again.
        if (target.empty())
            c.included = false;
    });
    reanalyse();
}

void MappingModel::setCast(const QString& table, const QString& column, const QString& cast)
{
    mutate(table, column, [cast = cast.toStdString()](ColumnPair& c) { c.cast = cast; });
    reanalyse();
}

void MappingModel::setExpression(const QString& table, const QString& column, const QString& expression)
{
    mutate(table, column, [expression = expression.toStdString()](ColumnPair& c) { c.expression = expression; });
}

void MappingModel::reanalyse(Then done)
{
    if (!ends()) {
        if (done)
            done();
        return;
    }
    sendCheck(std::move(done));
}

void MappingModel::sendCheck(Then done)
{
    const auto chosen = ends();
    if (!chosen) {
        if (done)
            done();
        return;
    }
    const std::uint64_t sequence = ++check_;
    // Both counters are noted with the copy that is sent. If it leaves at revision 7 and an edit
    // makes it 8, the reply no longer fits the mapping.
    const std::uint64_t revision = revision_;
    const std::uint64_t replacements = replacements_;
    jobs_.run([client = client_, e = *chosen, sent = mapping_](std::stop_token stop) {
        return checkMapping(client, sent, e.sourceConnectionID, e.sourceDatabase, e.targetConnectionID, e.targetDatabase,
                            stop);
    },
              [this, sequence, revision, replacements, done = std::move(done)](Outcome<MappingPreview> outcome) mutable {
                  // A newer check answers for this one.
                  if (sequence != check_) {
                      if (done)
                          done();
                      return;
                  }
                  if (!outcome.ok()) {
                      // A failed check is reported even if edits came in meanwhile, and it is not
                      // sent again.
                      failWith(outcome.error());
                  } else if (revision == revision_) {
                      replaceMapping(std::move(outcome.value().mapping));
                      // The engine's summary takes the place of the local recount.
                      setSummary(outcome.value().summary);
                      // When a whole new mapping has come in since, neither branch is taken: the
                      // reply is dropped and only done runs.
                      setLastError(std::nullopt);
                  } else if (replacements == replacements_) {
                      // Edits were made while the check ran: the reply would undo them, so check them too.
                      sendCheck(std::move(done));
                      return;
                  }
                  if (done)
                      done();
              });
}

} // namespace pindrel
