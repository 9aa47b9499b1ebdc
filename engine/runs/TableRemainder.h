#pragma once
// What a plan's target still differs by in one table pair, as the engine's own runs left it: the latest
// comparison's findings, what a reconciliation did not write (rows the user left out, deletes it was not
// allowed), nothing after a snapshot that replaced the table's rows. Change capture keeps a table level
// while it follows, except for the deletes it reads and may not apply. Worked out from the runs the
// state keeps, so it survives a restart like them.

#include "engine/state/EngineState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pindrel::engine {

struct TableRemainder {
    std::int64_t missing = 0;
    std::int64_t differing = 0;
    std::int64_t extra = 0;
    /// The rows of each kind an earlier run named, first among the rows of that kind.
    std::vector<CarriedRows> carried;
};

/// What comparison `runID` of the plan finds in the table pair; `untouched` when no earlier run of the
/// plan compared, copied or reconciled it.
TableRemainder remainderOf(const EngineState& state, const std::string& planID, const std::string& sourceTable,
                           const std::string& runID, TableRemainder untouched);

} // namespace pindrel::engine
