#pragma once
// The mapping editor page's texts and rules that are more than a binding: the note on target tables a
// plan leaves alone, Check Schemas' help, the totals bar, the engine notes and the plan name rule.

#include "design/theme/StatusRole.h"
#include "records/mapping/MappingSummary.h"
#include "records/mapping/TypeFinding.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pindrel::mappingtext {

/// "This plan is verified, but the target holds 8 tables it does not reference: a, …, f, and others. …";
/// at most six names, in the report's order.
QString unmanagedTablesNote(const std::vector<std::string>& tables);

/// The title of a mapping that is not a saved plan yet.
QString newMappingTitle();
QString saveTitle(bool savedPlan);
/// Compare DDL pressed before both databases are chosen.
QString compareNeedsDatabases();

/// Follows only whether the ends on screen are the saved plan's.
QString checkSchemasHelp(bool endpointsMatchSavedPlan);

struct TotalsFigure {
    QString value;
    QString label;
    StatusRole role = StatusRole::neutral;
};
/// pairs, selected, columns, warnings, errors (also at 0), then unpaired when there is one.
std::vector<TotalsFigure> totalsFigures(const MappingSummary& summary);
/// The sentence beside the totals: only while the plan has errors.
QString totalsErrorSentence(const std::optional<MappingSummary>& summary);

struct EngineNoteRow {
    QString summary;
    /// Empty when the engine gave none.
    QString remedy;
    QString symbol;
    StatusRole role = StatusRole::neutral;
};
/// "carried", exactly, is the one verdict shown as information; anything else warns.
EngineNoteRow engineNoteRow(const TypeFinding& finding);

/// Save may be pressed: nothing is saving and the name holds more than spaces and tabs.
bool canSavePlan(const QString& name, bool busy);

} // namespace pindrel::mappingtext
