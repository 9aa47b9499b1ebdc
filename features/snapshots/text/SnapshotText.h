#pragma once
// How the Snapshots screen words a run: the history's cells and pills, the run view's banner, figures,
// notes and per-table cells, and the two dialogs. Pure functions of a run (and the time when it matters).

#include "design/theme/StatusRole.h"
#include "records/snapshots/SnapshotRun.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace pindrel::snapshottext {

struct Pill {
    QString title;
    StatusRole role = StatusRole::neutral;
    bool operator==(const Pill&) const = default;
};

/// Every word with its first letter upper case and the rest lower case; words end at white space.
QString capitalized(const QString& text);

// The history.
/// Short date with medium time in the user's locale and time zone; "—" without a start.
QString started(const SnapshotRun& run, const QLocale& locale = QLocale::system(),
                const QTimeZone& zone = QTimeZone::systemTimeZone());
/// The wall time, or "—" when the run has none above 0.
QString took(const SnapshotRun& run, Timestamp now);
/// The duration's hover help.
QString tookHelp(const SnapshotRun& run, Timestamp now);
Pill statePill(const SnapshotRun& run);
/// "2/7", never grouped.
QString tablesDone(const SnapshotRun& run);
bool offersResume(const SnapshotRun& run);
bool offersStop(const SnapshotRun& run);
bool offersDelete(const SnapshotRun& run);
/// What the rename field starts with: the run's own name when it has one.
QString renameDraft(const SnapshotRun& run);
QString renamePlaceholder(const SnapshotRun& run);
QString renameMessage(const SnapshotRun& run);
QString deleteMessage(const SnapshotRun& run);

// The run view.
struct Banner {
    bool shown = false;
    StatusRole role = StatusRole::info;
    QString text;
};
Banner stateBanner(const SnapshotRun& run);
QString subtitle(const SnapshotRun& run);
/// A positional note of change capture: info, warn, or nothing.
Banner followNote(const SnapshotRun& run);
/// The run view's figures' labels: the throughput row, then the timing row.
struct FigureLabels {
    QString rowsCopied;
    QString tablesDone;
    QString copyTime;
    QString rate;
    QString reading;
    QString writing;
    QString readChunk;
    QString writeChunk;
};
FigureLabels figureLabels();
QString rate(std::optional<double> rowsPerSecond);
QString latency(std::optional<double> milliseconds);
/// Absent while the run has no active time.
std::optional<QString> timingNote(const SnapshotRun& run, Timestamp now);
QString overallLabel(const SnapshotRun& run);
/// The overall bar's fraction; absent when the note of a missing estimate shows instead.
std::optional<double> overallFraction(const SnapshotRun& run);
QString cleared(const SnapshotRunTable& table);
Pill tableState(const SnapshotRunTable& table);
QString tableRate(const SnapshotRunTable& table);
/// The progress cell: a bar with its label, or a plain text when `fraction` is absent.
struct Progress {
    std::optional<double> fraction;
    QString label;
};
Progress tableProgress(const SnapshotRunTable& table);

/// The staleness sentence once the watched run failed to be read `missedReads` times in a row: the follow loop
/// reads once a second, so the count stands for seconds.
QString staleText(int missedReads, const QString& reason);

} // namespace pindrel::snapshottext
