#pragma once
// The change-capture screens' texts and the rules that choose them: pills, banners, figures, the start
// sheet's sentences. Pure functions of the records and "now", so that tests reach every word.

#include "design/theme/StatusRole.h"
#include "records/cdc/CDC.h"
#include "records/json/Timestamp.h"
#include "records/plans/SavedPlan.h"
#include "records/snapshots/SnapshotPreflight.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace pindrel::cdctext {

struct Pill {
    QString title;
    StatusRole role = StatusRole::neutral;
    bool dot = true;
    bool operator==(const Pill&) const = default;
};

struct Banner {
    StatusRole role = StatusRole::neutral;
    QString text;
    bool operator==(const Banner&) const = default;
};

/// The plan's name, or its id when the name is empty.
QString planLabel(const CDCStream& stream);
QString planLabel(const SavedPlan& plan);
/// "source → target".
QString route(const SavedPlan& plan);

/// Following, Stranded, Failed or Stopped.
Pill statePill(const CDCStream& stream);
Pill deletesPill(const CDCStream& stream);
/// "Error", "Warn" or "Info" by exact comparison of the level.
Pill levelPill(const QString& level);

/// A length of time in milliseconds: "59s", "1m", "1h 0m", "1d 1h".
QString duration(std::int64_t ms);
/// The age of a time: "—" without one; a time in the future reads "0s ago".
QString since(const std::optional<Timestamp>& at, Timestamp now);
/// Rows per second of the last cycle, "—" without rows or time.
QString rate(const CDCStream& stream);
/// The phase, the rows compared and (when any) the rows applied of the current work.
QString activityDetail(const CDCStream& stream);
/// "binlog · position", and how long it has been following while running.
QString subtitle(const CDCStream& stream, Timestamp now);
Banner stateBanner(const CDCStream& stream);
/// "3 / 8  (37%)", or "—" when no range was checked.
QString fetchShare(const CDCTableActivity& activity);
/// "MMM d  HH:mm:ss" in the local time zone.
QString eventTime(Timestamp at);

/// The list's row action: Stop while running, Start when its plan is there, else none.
QString streamAction(bool running, bool hasPlan);

// The detail.
/// The detail's title when no stream is shown.
QString detailTitle();
QString historyUnreadable(const QString& reason);
QString startLabel(bool stranded);
QString removeTitle(const CDCStream& stream);
QString sweeping(const QString& table);
QString sweepRate(double rowsPerSecond);
/// Maps {value, label}: rows applied, cycles, the last cycle's rate and its age.
QVariantList detailMetrics(const CDCStream& stream, Timestamp now);
/// What the owner authorises when deletes are turned on for a running stream.
QString deletesReason();

/// The outcome sentence of a plan re-check with these drift counts (both 0: the plan still matches).
QString recheckText(std::int64_t applied, std::int64_t needsAttention);
QString schemaAlertLine(const CDCStream& stream, Timestamp now);

/// The start sheet's ready sentence.
QString readySentence(const CDCReadiness& readiness);
QString snapshotSummary(const SnapshotPreflight& preflight, const SavedPlan& plan);
QString followTitle(const SavedPlan& plan);
/// The readiness check named no problem, yet the source cannot be followed.
QString notFollowable();
/// Maps {value, label}: the log format and the bytes of log to catch up.
QVariantList readinessMetrics(const CDCReadiness& readiness);
QString deletesNote(bool allowDeletes);
QString foreignKeyNote(bool checksOff);
/// A start of capture that the owner did not confirm.
QString startNotConfirmed();
/// The owner check could not be asked for a start of capture; `reason` says why.
QString captureUnavailable(const QString& reason);
/// A copy that the owner did not confirm.
QString copyNotConfirmed();
/// The owner check could not be asked for a copy; `reason` says why.
QString snapshotUnavailable(const QString& reason);
/// The copy failed and the engine said nothing.
QString snapshotNotStarted();
/// What the owner authorises when capture starts with deletes propagated.
QString startReason(const SavedPlan& plan);
/// What the owner authorises when a copy that hands over to capture starts; names the deletes when on.
QString copyReason(std::int64_t tables, const SavedPlan& plan, bool allowDeletes);

} // namespace pindrel::cdctext
