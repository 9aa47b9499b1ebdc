#pragma once
// The texts and rules of the Compare screen, worked out from a comparison record so that every figure,
// help text and pill reads the same wherever it shows.

#include "design/theme/StatusRole.h"
#include "records/comparisons/Comparison.h"

#include <QLocale>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace pindrel::comparetext {

/// A short text in a role's colour.
struct Pill {
    QString title;
    StatusRole role = StatusRole::neutral;
    bool operator==(const Pill&) const = default;
};

/// A history row's drift cell: the figure, its tint (none when absent) and whether the warning icon shows.
struct DriftFigure {
    QString text;
    /// Drawn in the identifier font; false only for the "—" of a run still going.
    bool identifier = true;
    std::optional<StatusRole> tint;
    bool warning = false;
    bool operator==(const DriftFigure&) const = default;
};

/// A banner above a run's figures.
struct Banner {
    QString text;
    StatusRole role = StatusRole::info;
    bool operator==(const Banner&) const = default;
};

// The history table.
QString started(const Comparison& run, const QLocale& locale = QLocale::system());
QString secondLine(const Comparison& run, const QLocale& locale = QLocale::system());
QString planText(const Comparison& run);
QString tablesText(const Comparison& run);
DriftFigure driftFigure(const Comparison& run, const QLocale& locale = QLocale::system());
QString driftDescription(const Comparison& run, const QLocale& locale = QLocale::system());
QString took(const Comparison& run, Timestamp now = runs::now());
QString tookHelp(const Comparison& run, Timestamp now = runs::now());
Pill statusPill(const Comparison& run);
/// Running on the engine that answers: the row offers stop instead of delete.
bool canStop(const Comparison& run);

/// A figure with its caption, as the run view and the reconcile sheet draw them: {value, label}.
QVariantMap metric(const QString& value, const QString& label);

// The run view.
bool reconcilable(const Comparison& run);
/// "Compare Again" shows: not reconcilable, and not a succeeded run that was never reconciled.
bool offersCompareAgain(const Comparison& run);
QString subtitle(const Comparison& run);
QString incompleteSentence(const Comparison& run, const QLocale& locale = QLocale::system());
/// How many rows the user left out of reconciliation, which the run's figures do not count; empty when none.
QString excludedNote(const Comparison& run, const QLocale& locale = QLocale::system());
/// The banner, or none; `reconciledWhen` is " " + a relative time phrase, or empty.
std::optional<Banner> banner(const Comparison& run, const QString& reconciledWhen,
                             const QLocale& locale = QLocale::system());

/// Maps {value, label}: tables compared, rows in disagreement, source rows read and time comparing.
QVariantList runMetrics(const Comparison& run);
/// Maps {value, label}: missing, different, extra and target rows read.
QVariantList runCounts(const Comparison& run);
/// Compare Again on a run without a plan.
QString nothingToRunAgain();
QString tablesEmptyText(bool running);

// The breakdown and the table grid.
/// Maps {title, figures, fraction, role}: insert, update and delete as shares of the drift; empty without drift.
QVariantList breakdown(const Comparison& run);
/// A share of the drift as a whole percentage, halves away from zero; "<1%" below one percent.
QString percent(double fraction);
/// `count` as a share of `drift`; 0 without drift.
double share(std::int64_t count, std::int64_t drift);
Pill tableStatus(const ComparisonTable& table);
/// The table can be opened for row review: it succeeded with at least one difference.
bool reviewable(const ComparisonTable& table);

/// The staleness sentence once the watched comparison failed to be read `missedReads` times in a row: the follow loop
/// reads once a second, so the count stands for seconds.
QString staleText(int missedReads, const QString& reason);

} // namespace pindrel::comparetext
