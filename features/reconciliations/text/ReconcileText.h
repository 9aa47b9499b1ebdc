#pragma once
// What the reconciliation screens say about a run and its tables: pills, cells, banners, metrics and the
// delete confirmation. The views only lay these out.

#include "design/theme/StatusRole.h"
#include "records/reconciliationruns/Reconciliation.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace pindrel::reconcile {

struct Pill {
    QString title;
    StatusRole role = StatusRole::neutral;
    bool operator==(const Pill&) const = default;
};

/// A cell's text with how it is drawn and what its hover help says.
struct Cell {
    QString text;
    bool tertiary = false;
    /// Drawn in the solid danger colour.
    bool danger = false;
    QString help;
    bool operator==(const Cell&) const = default;
};

struct Banner {
    QString text;
    StatusRole role = StatusRole::info;
    bool operator==(const Banner&) const = default;
};

struct Metric {
    QString value;
    QString label;
};

/// Each word with its first letter upper case and the rest lower case.
QString capitalised(const QString& text);

// The history.
Pill historyPill(const Reconciliation& run);
Cell removedCell(const Reconciliation& run, const QLocale& locale = QLocale::system());
/// "not started", or the start in the short date and time style, with the script note when it wrote one.
QString startLine(const Reconciliation& run, const QLocale& locale = QLocale::system());
QString tablesCell(const Reconciliation& run);
/// Only a run that is writing in the engine now answering can be stopped; every other row offers delete.
bool canStop(const Reconciliation& run);
QString deleteTitle();
QString deleteMessage(const Reconciliation& run, const QLocale& locale = QLocale::system());
QString emptyCallout();

// One run.
QString subtitle(const Reconciliation& run);
std::optional<Banner> banner(const Reconciliation& run);
/// The file manager is offered once the script is written, never while the run still writes it.
bool canReveal(const Reconciliation& run);
std::vector<Metric> metrics(const Reconciliation& run, const QLocale& locale = QLocale::system());
QString writesText(const Reconciliation& run);
QString appliedToText(const Reconciliation& run);
QString noTablesText(const Reconciliation& run);

// One table of a run.
Pill tablePill(const ReconciliationTable& table, const Reconciliation& run);
Cell tableDeletesCell(const ReconciliationTable& table, const Reconciliation& run,
                      const QLocale& locale = QLocale::system());
QString passesText(const ReconciliationTable& table);
QString passesHelp(const ReconciliationTable& table);
QString timeText(const ReconciliationTable& table);

} // namespace pindrel::reconcile
