/*
 * Keeps, per table and kind, which differing rows are left out, and derives counts from that. An
 * entry either names the rows left out or, with its all flag set, leaves out every row except
 * those it names. The queries read both forms through one lookup, and setIncluded edits the entry
 * in place, relying on there being at most one per table and kind.
 */
#include "engine/runs/RowExclusions.h"

#include <algorithm>
#include <set>

namespace pindrel::engine {
namespace {

const RowExclusion* find(const std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind)
{
    const std::string k(json::toText(kind));
    for (const auto& e : exclusions)
        if (e.table == table && e.kind == k)
            return &e;
    return nullptr;
}

bool holds(const std::vector<std::string>& keys, const std::string& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

bool isExcluded(const std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                const std::string& keyJSON)
{
    const RowExclusion* e = find(exclusions, table, kind);
    // The inequality covers both forms: a named key is left out when all is false and kept when
    // all is true, and an unnamed key the other way round.
    return e && e->all != holds(e->keys, keyJSON);
}

std::int64_t excludedCount(const std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                           std::int64_t found)
{
    const RowExclusion* e = find(exclusions, table, kind);
    if (!e)
        return 0;
    const auto named = static_cast<std::int64_t>(e->keys.size());
    // With 12 rows found and 2 keys named, an all entry leaves out 10 and a plain one 2.
    return e->all ? std::max<std::int64_t>(0, found - named) : named;
}

std::int64_t includedCount(const std::vector<RowExclusion>& exclusions, const ComparisonTable& table,
                           DifferenceKind kind)
{
    const std::int64_t found = differenceCount(table, kind);
    return found - excludedCount(exclusions, table.sourceTable, kind, found);
}

std::int64_t excludedCount(const std::vector<RowExclusion>& exclusions, const Comparison& comparison)
{
    std::int64_t total = 0;
    if (comparison.tables)
        for (const auto& t : *comparison.tables)
            for (const DifferenceKind kind : allDifferenceKinds)
                total += excludedCount(exclusions, t.sourceTable, kind, differenceCount(t, kind));
    return total;
}

Comparison netOfExclusions(Comparison comparison, const std::vector<RowExclusion>& exclusions)
{
    // With nothing left out, the recorded totals go back as they are, without being summed again.
    if (exclusions.empty() || !comparison.tables)
        return comparison;
    comparison.missing = comparison.differing = comparison.extra = 0;
    for (auto& t : *comparison.tables) {
        // All three are read before any is replaced: each reads its own count of what was found.
        const std::int64_t missing = includedCount(exclusions, t, DifferenceKind::insert);
        const std::int64_t differing = includedCount(exclusions, t, DifferenceKind::update);
        const std::int64_t extra = includedCount(exclusions, t, DifferenceKind::delete_);
        t.missing = missing;
        t.differing = differing;
        t.extra = extra;
        t.differences = missing + differing + extra;
        comparison.missing += missing;
        comparison.differing += differing;
        comparison.extra += extra;
    }
    comparison.drift = comparison.missing + comparison.differing + comparison.extra;
    return comparison;
}

std::int64_t setIncluded(std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                         const std::vector<std::string>& keys, bool included, std::int64_t found,
                         const std::vector<std::string>& listed)
{
    const std::string kindText(json::toText(kind));
    auto at = std::find_if(exclusions.begin(), exclusions.end(),
                           [&](const RowExclusion& e) { return e.table == table && e.kind == kindText; });
    // Must be read before the entry is erased or edited, since the whole-kind reply is worked out
    // from it.
    const std::int64_t before = excludedCount(exclusions, table, kind, found);
    if (keys.empty()) {
        if (at != exclusions.end())
            exclusions.erase(at);
        if (!included)
            exclusions.push_back(RowExclusion{table, kindText, true, {}});
        // With 10 found and 3 left out, including everything changes 3 rows and excluding
        // everything changes 7.
        return included ? before : found - before;
    }
    if (at == exclusions.end()) {
        exclusions.push_back(RowExclusion{table, kindText, false, {}});
        // The insertion may move the vector's storage, so the iterator is taken afresh.
        at = exclusions.end() - 1;
    }
    std::int64_t changed = 0;
    std::set<std::string> seen;
    for (const auto& key : keys) {
        // Unlisted keys and repeats within one request are passed over and do not count as
        // changes.
        if (!holds(listed, key) || !seen.insert(key).second)
            continue;
        const bool excluded = at->all != holds(at->keys, key);
        if (excluded != included)
            continue;
        // In an "all" entry the named keys are the rows let back in.
        if (holds(at->keys, key))
            std::erase(at->keys, key);
        else
            at->keys.push_back(key);
        ++changed;
    }
    // A plain entry without keys leaves nothing out, so it goes, even if it was added above. An
    // all entry without keys still leaves out every row and must stay.
    if (!at->all && at->keys.empty())
        exclusions.erase(at);
    return changed;
}

} // namespace pindrel::engine
