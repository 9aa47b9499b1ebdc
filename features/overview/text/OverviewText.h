#pragma once
// The dashboard's words and rules: tally details, activity symbols and colours, plan health status words,
// the worst-first order and the breakdown's texts. Every figure is the engine's; these only word them.

#include "design/theme/StatusRole.h"
#include "records/overview/Overview.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

namespace pindrel::overviewtext {

struct TallyTitles {
    QString connections;
    QString tables;
    QString activeRuns;
    QString schedules;
};
TallyTitles tallyTitles();
QString connectionsDetail(const ConnectionTally& tally);
QString tablesDetail(const TableTally& tally);
/// "2 compare · 1 snapshot — 2 not proved live", or "Nothing running".
QString runsDetail(const RunTally& tally);
/// "Next: <name> <relative time>", "None enabled" or "Nothing runs on its own".
QString scheduleDetail(const ScheduleTally& tally, Timestamp now, const QLocale& locale = QLocale::system());

/// The level first, then the kind.
QString activitySymbol(const OverviewActivity& activity);
/// danger for "error", warn for "warn", ok otherwise.
StatusRole levelRole(const std::string& level);

/// The engine's plan health status in words: known words from the table, others capitalised word by word.
QString planStatusTitle(const std::string& status);
StatusRole planStatusRole(const std::string& status);
/// The plans by score, lowest first; equal scores keep the engine's order. The pointers are into `plans`.
std::vector<const PlanHealthScore*> worstFirst(const std::vector<PlanHealthScore>& plans);
/// "and N more" when more than `listed` plans exist, else empty.
QString morePlansText(std::size_t plans, std::size_t listed);

/// The hover help of a plan in the worst-first list.
QString planScoreHelp(const QString& name);
/// The health ring's accessible name: "Health 72 of 100, Needs attention".
QString healthName(int score, const QString& title);
/// A failed read as the dashboard's error line says it.
QString failure(const std::exception_ptr& failure);

/// The breakdown picker's entry for the whole project.
QString allPlansChoice();

/// What the breakdown shows for `focus` ("" for the whole project, or a plan id).
struct BreakdownRecord {
    std::int64_t score = 0;
    std::string status;
    std::vector<PlanHealthComponent> components;
};
BreakdownRecord breakdownFor(const PlanHealthReport& report, const std::string& focus);
/// Always built from the report's own components.
QString weightsSentence(const PlanHealthReport& report);
/// ok from 85, warn from 50, danger below.
StatusRole componentRole(std::int64_t score);
/// The detail, with " · " and the relative time when the component has one.
QString componentLine(const PlanHealthComponent& component, Timestamp now, const QLocale& locale = QLocale::system());

} // namespace pindrel::overviewtext
