#pragma once
// What the preferences panels show, worded from the model's records: the texts, roles and choices the
// views lay out.

#include "features/preferences/removal/Removal.h"
#include "records/agent/AgentState.h"
#include "records/exports/ExportSettings.h"

#include <QVariantList>
#include <QVariantMap>

namespace pindrel::preferencestext {

/// The unattended-operation panel for an agent report: pill, pid, callout, buttons and explanation.
QVariantMap agentPanelFacts(const AgentState& agent);
/// The export panel: the folder, its tool tip, and the default folder when another was chosen.
QVariantMap exportPanelFacts(const ExportSettings& settings);
/// The note once the export folder was set; an empty `path` means the default again.
QString exportFolderNote(const QString& path);
/// The removal panel's list: one map per row (title, detail, going).
QVariantList removalRows(const RemovalPlan& plan, bool deletingData);
/// The removal's confirmation: title, button and message, with or without deleting the data.
QVariantMap removalConfirmation(bool deletingData);

} // namespace pindrel::preferencestext
