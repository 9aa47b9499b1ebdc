#pragma once
// One row of the plans list: the plan, its check cell, the age of its last check and its hooks button help.

#include "records/json/Timestamp.h"
#include "records/plans/SavedPlan.h"

#include <QVariantMap>

namespace pindrel {

/// One row of the list: id, name, source, target, the check cell (checkKind "never", "verified" or
/// "differs"; checkTitle, checkRole, checkSymbol, age, cellHelp, unmanagedHelp) and hookHelp.
QVariantMap planRow(const SavedPlan& plan, Timestamp now);

} // namespace pindrel
