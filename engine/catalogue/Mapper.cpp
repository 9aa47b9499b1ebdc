/*
 * Pairs source and target tables and columns by exact name, checks a mapping against both schemas,
 * and reports how the schemas have drifted from it. proposeMapping() builds the pairs and hands
 * them to checkMapping(), so a fresh proposal and an edited mapping get their warnings from the
 * same rules. driftOf() reads the mapping without changing it and starts from the pairs it holds.
 * These functions work on the table lists passed in and keep no state between calls.
 */
#include "engine/catalogue/Mapper.h"

#include "engine/catalogue/Catalogue.h"

namespace pindrel::engine {
namespace {

// Exact, case-sensitive lookup. The pointer refers into the table's own column list and must not
// outlive it.
const DiscoveredColumn* column(const DiscoveredTable& table, const std::string& name)
{
    for (const auto& c : table.columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

MappingWarning warning(WarningSeverity severity, std::string code, const std::string& table,
                       std::optional<std::string> col, std::string message, std::optional<std::string> remedy = {})
{
    return MappingWarning{severity, std::move(code), table, std::move(col), std::move(message), std::move(remedy)};
}

} // namespace

Mapping proposeMapping(const std::vector<DiscoveredTable>& source, const std::vector<DiscoveredTable>& target)
{
    Mapping mapping;
    for (const auto& s : source) {
        TablePair pair;
        pair.sourceTable = s.name;
        pair.rowEstimate = s.rowEstimate;
        const DiscoveredTable* t = findTable(target, s.name);
        // An empty target name is how a pair says it has no target; checkMapping() and driftOf()
        // both test for it.
        pair.targetTable = t ? t->name : "";
        pair.selected = t != nullptr;
        for (const auto& c : s.columns) {
            const DiscoveredColumn* tc = t ? column(*t, c.name) : nullptr;
            // A source column with no namesake is kept in the pair but not included, so it remains
            // visible and checkMapping() reports it as not copied. The key mark comes from the
            // source's primary key.
            pair.columns.push_back(ColumnPair{c.name, tc ? tc->name : "", tc != nullptr, c.primaryKey, "", "",
                                              c.columnType, tc ? tc->columnType : ""});
        }
        mapping.pairs.push_back(std::move(pair));
    }
    // The pairs have no warnings until this call fills them in.
    return checkMapping(std::move(mapping), source, target);
}

// Takes the mapping by value, works on that copy and returns it. The checks on a pair form a
// chain: a missing source table hides the later ones, a missing target table hides the column
// checks, and a pair with an empty target gets no warnings as long as its source table exists.
Mapping checkMapping(Mapping mapping, const std::vector<DiscoveredTable>& source,
                     const std::vector<DiscoveredTable>& target)
{
    for (auto& pair : mapping.pairs) {
        std::vector<MappingWarning> warnings;
        const DiscoveredTable* s = findTable(source, pair.sourceTable);
        // An empty name means unpaired on purpose, so it must be told apart from a name the target
        // lacks.
        const DiscoveredTable* t = pair.targetTable.empty() ? nullptr : findTable(target, pair.targetTable);
        if (!s) {
            warnings.push_back(warning(WarningSeverity::error, "source_table_missing", pair.sourceTable, {},
                                       "The source has no table " + pair.sourceTable + "."));
        } else if (!pair.targetTable.empty() && !t) {
            warnings.push_back(warning(WarningSeverity::error, "target_table_missing", pair.sourceTable, {},
                                       "The target has no table " + pair.targetTable + ".",
                                       "Create the table on the target, or pair another table."));
        } else if (t) {
            bool hasKey = false;
            for (const auto& c : pair.columns) {
                // Excluded columns are not checked and do not count as keys, so excluding the last
                // key column brings up the no_key warning.
                if (!c.included)
                    continue;
                hasKey = hasKey || c.key;
                // A column with an expression may name a source column that does not exist; its
                // target column is still checked below.
                if (!column(*s, c.sourceColumn) && c.expression.empty())
                    warnings.push_back(warning(WarningSeverity::error, "source_column_missing", pair.sourceTable,
                                               c.sourceColumn, "The source table has no column " + c.sourceColumn + "."));
                if (!column(*t, c.targetColumn))
                    warnings.push_back(warning(WarningSeverity::error, "target_column_missing", pair.sourceTable,
                                               c.sourceColumn, "The target table has no column " + c.targetColumn + "."));
            }
            if (!hasKey)
                warnings.push_back(warning(WarningSeverity::warn, "no_key", pair.sourceTable, {},
                                           "The table has no key columns, so its rows cannot be compared or reconciled.",
                                           "Mark the columns that identify a row as key columns."));
            // Goes through the source's real columns rather than the pair's, so a column added
            // after the mapping was saved is reported too.
            for (const auto& c : s->columns) {
                bool paired = false;
                for (const auto& cp : pair.columns)
                    paired = paired || (cp.sourceColumn == c.name && cp.included);
                if (!paired)
                    warnings.push_back(warning(WarningSeverity::warn, "column_not_copied", pair.sourceTable, c.name,
                                               "The column " + c.name + " is not copied."));
            }
        }
        // Replaces the old list instead of adding to it, so checking the same mapping twice does
        // not double its warnings.
        pair.warnings = std::move(warnings);
    }
    return mapping;
}

// Reports follow the order of the mapping's pairs. A dropped table carries the pair's selected
// flag as its last value, while an added column carries false.
std::vector<Drift> driftOf(const Mapping& mapping, const std::vector<DiscoveredTable>& source,
                           const std::vector<DiscoveredTable>& target)
{
    std::vector<Drift> out;
    for (const auto& pair : mapping.pairs) {
        const DiscoveredTable* s = findTable(source, pair.sourceTable);
        if (!s) {
            out.push_back(Drift{"table_dropped", "source", pair.sourceTable, std::nullopt,
                                "The source no longer has the table.", false, pair.selected});
            // Without the source table there are no columns to compare, and s would be null below;
            // the target is not looked at for this pair.
            continue;
        }
        // A dropped target does not end the pair's checks: new source columns are still reported.
        if (!pair.targetTable.empty() && !findTable(target, pair.targetTable))
            out.push_back(Drift{"table_dropped", "target", pair.targetTable, std::nullopt,
                                "The target no longer has the table.", false, pair.selected});
        for (const auto& c : s->columns) {
            bool known = false;
            // Here a column counts as known even when it is not included, unlike in
            // checkMapping(): leaving a column out is a choice, not drift.
            for (const auto& cp : pair.columns)
                known = known || cp.sourceColumn == c.name;
            if (!known)
                out.push_back(Drift{"column_added", "source", pair.sourceTable, c.name,
                                    "The source has a new column " + c.name + ".", false, false});
        }
    }
    return out;
}

} // namespace pindrel::engine
