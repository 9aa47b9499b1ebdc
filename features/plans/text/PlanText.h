#pragma once
// How the plans list words a plan: its hooks button's help and its check cell's titles and help.

#include "records/plans/SavedPlan.h"

#include <QString>

#include <cstdint>

namespace pindrel::plantext {

/// Says whether the plan has SQL of its own before or after a reconciliation.
QString hookHelp(const SavedPlan& plan);

QString neverCheckedTitle();
QString neverCheckedHelp();
QString verifiedTitle();
/// The verified cell's help about target tables the plan leaves alone.
QString unmanagedHelp(std::int64_t tables);
/// "3 changes", also for one.
QString changesTitle(std::int64_t count);
QString differsHelp(bool blocking);

} // namespace pindrel::plantext
