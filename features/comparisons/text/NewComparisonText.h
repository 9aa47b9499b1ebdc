#pragma once
// How the New Comparison wizard words its state: the rail and step, a plan's card, what will be checked, the
// tables left out because the plan transforms them, and the range size.

#include "records/plans/SavedPlan.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace pindrel::comparetext {

/// WizardStep values, `current` from 0.
QVariantList wizardRailSteps(int current);
QString wizardStepText(int current);
/// "  ·  3 table(s) paired", or empty without a summary.
QString tableCount(const SavedPlan& plan);
/// "source → target" and the table count.
QString planCardSubtitle(const SavedPlan& plan);
/// Maps {label, value, monospaced}: plan, source, target and, with a summary, the tables.
QVariantList checkedRows(const SavedPlan& plan);
/// The selected, paired tables whose included columns are cast or computed; none without a mapping.
std::optional<QStringList> transformedTables(const SavedPlan& plan);
/// The warning for those tables, or empty when there are none.
QString transformedWarning(const SavedPlan& plan);
QString rangeLabel(int rows);

} // namespace pindrel::comparetext
