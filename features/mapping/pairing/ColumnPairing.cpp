/*
 * Pairs a source table's columns with a target table's by name: from scratch, as a repair in
 * place, or while keeping existing pairs. Names match by exact spelling first and by folded form
 * second, through ColumnLookup for target columns and KeptPairs for existing pairs. The functions
 * that build a new list follow the source table's column order and accept a null target, which
 * finds no counterparts. Both helpers point into their arguments, so those must outlive them.
 */
#include "features/mapping/pairing/ColumnPairing.h"

#include "features/mapping/pairing/NameFolding.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace pindrel {
namespace {

/// A table's columns by name: an exact spelling wins, else the first column whose name folds alike. Names
/// that differ only in letter case therefore each find their own column.
class ColumnLookup {
public:
    explicit ColumnLookup(const DiscoveredTable* table)
    {
        if (!table)
            return;
        for (const DiscoveredColumn& c : table->columns) {
            // try_emplace keeps the first entry: with columns "ID" and "id", the exact map holds
            // both, while the folded one stays on "ID".
            exact_.try_emplace(c.name, &c);
            folded_.try_emplace(folded(c.name), &c);
        }
    }

    const DiscoveredColumn* find(const std::string& name) const
    {
        if (const auto it = exact_.find(name); it != exact_.end())
            return it->second;
        const auto it = folded_.find(folded(name));
        return it == folded_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, const DiscoveredColumn*> exact_;
    std::unordered_map<std::string, const DiscoveredColumn*> folded_;
};

/// The current column pairs by source column, each handed out once: the exact spelling first, then the
/// first unused pair whose name folds alike.
class KeptPairs {
public:
    explicit KeptPairs(const std::vector<ColumnPair>& pairs) : pairs_(pairs), used_(pairs.size(), false) {}

    const ColumnPair* take(const std::string& name)
    {
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            if (!used_[i] && pairs_[i].sourceColumn == name)
                return claim(i);
        const std::string wanted = folded(name);
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            if (!used_[i] && folded(pairs_[i].sourceColumn) == wanted)
                return claim(i);
        return nullptr;
    }

private:
    const ColumnPair* claim(std::size_t i)
    {
        used_[i] = true;
        return &pairs_[i];
    }

    // Held by reference, so the vector must not be resized while this object or a pointer from
    // take() is in use.
    const std::vector<ColumnPair>& pairs_;
    std::vector<bool> used_;
};

ColumnPair freshPair(const DiscoveredColumn& source, const DiscoveredColumn* target, bool includeGenerated)
{
    ColumnPair p;
    p.sourceColumn = source.name;
    p.sourceType = source.columnType;
    // Without a target column, the target fields, `included` and `key` keep ColumnPair's defaults.
    if (target) {
        p.targetColumn = target->name;
        p.targetType = target->columnType;
        // For a generated target column, a reset gives false || !true, so it starts excluded; a
        // re-read that meets a new source column passes true and includes it.
        p.included = includeGenerated || !target->generated;
        p.key = source.primaryKey;
    }
    return p;
}

} // namespace

const DiscoveredTable* findTable(const DiscoveredDatabase& schema, std::string_view name)
{
    const std::string wanted = folded(name);
    const auto it = std::ranges::find_if(schema.tables, [&](const DiscoveredTable& t) { return folded(t.name) == wanted; });
    return it == schema.tables.end() ? nullptr : &*it;
}

void repairColumns(std::vector<ColumnPair>& columns, const DiscoveredTable& target)
{
    const ColumnLookup lookup(&target);
    for (ColumnPair& c : columns) {
        // A pair whose target still exists is left whole, including its recorded target type.
        if (!c.targetColumn.empty() && lookup.find(c.targetColumn))
            continue;
        // The fallback is the source column's own name. A match leaves `included` as it was; only
        // a miss turns it off.
        if (const DiscoveredColumn* same = lookup.find(c.sourceColumn)) {
            c.targetColumn = same->name;
            c.targetType = same->columnType;
        } else {
            c.targetColumn.clear();
            c.targetType.clear();
            c.included = false;
        }
    }
}

std::vector<ColumnPair> rediscoveredColumns(const std::vector<ColumnPair>& current, const DiscoveredTable& source,
                                            const DiscoveredTable* target)
{
    const ColumnLookup targets(target);
    KeptPairs kept(current);

    std::vector<ColumnPair> out;
    out.reserve(source.columns.size());
    for (const DiscoveredColumn& column : source.columns) {
        // Pairs that are never taken belong to source columns no longer in the table, and so drop
        // out of the result.
        const ColumnPair* existing = kept.take(column.name);
        if (!existing) {
            out.push_back(freshPair(column, targets.find(column.name), true));
            continue;
        }
        ColumnPair p = *existing;
        p.sourceType = column.columnType;
        // A pair without a target stays that way even if a column of the same name exists. A
        // target that has vanished is cleared, not matched again by source name as repairColumns
        // does.
        if (!p.targetColumn.empty()) {
            if (const DiscoveredColumn* t = targets.find(p.targetColumn)) {
                p.targetType = t->columnType;
            } else {
                p.targetColumn.clear();
                p.targetType.clear();
                p.included = false;
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<ColumnPair> resetColumnPairs(const DiscoveredTable& source, const DiscoveredTable* target)
{
    const ColumnLookup targets(target);
    std::vector<ColumnPair> out;
    out.reserve(source.columns.size());
    for (const DiscoveredColumn& column : source.columns)
        out.push_back(freshPair(column, targets.find(column.name), false));
    return out;
}

} // namespace pindrel
