#pragma once
// The statements of a reconciliation as an SQL script to review and run by hand.

#include "engine/state/RunEntries.h"

#include <string>

namespace pindrel::engine {

/// A commented header, the plan's hooks around one transaction, and per table pair its inserts,
/// updates and (when the run may delete) deletes; excluded rows are left out.
std::string reconciliationScript(const Reconciliation& run, const ReconciliationExtra& extra);

} // namespace pindrel::engine
