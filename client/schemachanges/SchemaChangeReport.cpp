/*
 * Tallies a plan's changes by impact; an empty plan gives three zeros.
 */
#include "client/schemachanges/SchemaChangeReport.h"

namespace pindrel {

SchemaChangeReport::Counts SchemaChangeReport::counts() const
{
    Counts c;
    for (const SchemaChange& change : plan.changes) {
        // Without a default label, compilers can warn when a new impact is left out.
        switch (change.impact) {
        case ChangeImpact::additive: ++c.additive; break;
        case ChangeImpact::rewrite: ++c.rewrite; break;
        case ChangeImpact::destructive: ++c.destructive; break;
        }
    }
    return c;
}

} // namespace pindrel
