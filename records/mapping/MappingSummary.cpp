/*
 * Produces the counts of a mapping in two ways: `fromJson` takes them as sent, without checking
 * them against any pairs, while `counting` works them out from the pairs themselves.
 */
#include "records/mapping/MappingSummary.h"

#include "records/mapping/Mapping.h"

namespace pindrel {

// Take a selected pair with a target, three included columns and one warn, and an unselected pair
// without a target: pairs 2, selected 1, columns 3, warnings 1, errors 0, unpaired 1.
MappingSummary MappingSummary::counting(const Mapping& mapping)
{
    MappingSummary s;
    for (const TablePair& pair : mapping.pairs) {
        ++s.pairs;
        // Tested outside the `selected` branch, so a selected pair without a target adds to
        // `unpaired` and to the counts below.
        if (!pair.isPaired())
            ++s.unpaired;
        if (pair.selected) {
            ++s.selected;
            s.columns += pair.includedColumnCount();
            s.warnings += pair.warnCount();
            s.errors += pair.errorCount();
        }
    }
    return s;
}

MappingSummary MappingSummary::fromJson(const json::Object& o)
{
    MappingSummary s;
    s.pairs = o.req<std::int64_t>("pairs");
    s.selected = o.req<std::int64_t>("selected");
    s.columns = o.req<std::int64_t>("columns");
    s.warnings = o.req<std::int64_t>("warnings");
    s.errors = o.req<std::int64_t>("errors");
    s.unpaired = o.req<std::int64_t>("unpaired");
    return s;
}

json::Json MappingSummary::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "pairs", pairs);
    json::put(o, "selected", selected);
    json::put(o, "columns", columns);
    json::put(o, "warnings", warnings);
    json::put(o, "errors", errors);
    json::put(o, "unpaired", unpaired);
    return o;
}

} // namespace pindrel
