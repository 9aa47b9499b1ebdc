#pragma once
// What the reconciliation screens say about a run and its tables: pills, cells, banners, metrics, the
// delete confirmation and the screens' fixed words. The views only lay these out.

#include "design/theme/StatusRole.h"
#include "records/reconciliationruns/Reconciliation.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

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
/// The history table's line while it has no rows; none once a load has failed (the error says why).
QString emptyLine(bool loading, bool failed);
/// Over the last good copy of a run that could not be read for `seconds`.
QString staleText(int seconds, const QString& reason);

// One run.
QString subtitle(const Reconciliation& run);
std::optional<Banner> banner(const Reconciliation& run);
/// The file manager is offered once the script is written, never while the run still writes it.
bool canReveal(const Reconciliation& run);
std::vector<Metric> metrics(const Reconciliation& run, const QLocale& locale = QLocale::system());
QString writesText(const Reconciliation& run);
QString appliedToText(const Reconciliation& run);
QString noTablesText(const Reconciliation& run);
/// The title of what a run was authorised to do; a script run says what it did instead.
QString authTitle(bool wroteScript);
/// The titles of a run's table columns; a script run counts the statements it wrote.
QStringList tableColumnTitles(bool wroteScript);

// One table of a run.
Pill tablePill(const ReconciliationTable& table, const Reconciliation& run);
Cell tableDeletesCell(const ReconciliationTable& table, const Reconciliation& run,
                      const QLocale& locale = QLocale::system());
QString passesText(const ReconciliationTable& table);
QString passesHelp(const ReconciliationTable& table);
QString timeText(const ReconciliationTable& table);

} // namespace pindrel::reconcile

namespace pindrel {

/// The fixed words of the reconciliation screens for their views.
class ReconciliationsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString historyTitle MEMBER historyTitle CONSTANT)
    Q_PROPERTY(QString historySubtitle MEMBER historySubtitle CONSTANT)
    Q_PROPERTY(QString refresh MEMBER refresh CONSTANT)
    Q_PROPERTY(QString historyTable MEMBER historyTable CONSTANT)
    /// RUN, TABLES, INSERTED, UPDATED, REMOVED and STATUS.
    Q_PROPERTY(QStringList historyColumns MEMBER historyColumns CONSTANT)
    Q_PROPERTY(QString stopRun MEMBER stopRun CONSTANT)
    Q_PROPERTY(QString deleteRun MEMBER deleteRun CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString confirmDelete MEMBER confirmDelete CONSTANT)
    Q_PROPERTY(QString back MEMBER back CONSTANT)
    Q_PROPERTY(QString stop MEMBER stop CONSTANT)
    Q_PROPERTY(QString reveal MEMBER reveal CONSTANT)
    Q_PROPERTY(QString remedyTitle MEMBER remedyTitle CONSTANT)
    Q_PROPERTY(QString writesLabel MEMBER writesLabel CONSTANT)
    Q_PROPERTY(QString appliedToLabel MEMBER appliedToLabel CONSTANT)
    Q_PROPERTY(QString scriptLabel MEMBER scriptLabel CONSTANT)
    Q_PROPERTY(QString comparisonLabel MEMBER comparisonLabel CONSTANT)
    Q_PROPERTY(QString extrasLeft MEMBER extrasLeft CONSTANT)
    Q_PROPERTY(QString tablesTable MEMBER tablesTable CONSTANT)

public:
    using QObject::QObject;

    const QString historyTitle = QStringLiteral("Reconcile");
    const QString historySubtitle = QStringLiteral("What has been written to a target to make it match its source.");
    const QString refresh = QStringLiteral("Refresh");
    const QString historyTable = QStringLiteral("Reconciliations");
    const QStringList historyColumns{QStringLiteral("RUN"),     QStringLiteral("TABLES"),  QStringLiteral("INSERTED"),
                                     QStringLiteral("UPDATED"), QStringLiteral("REMOVED"), QStringLiteral("STATUS")};
    const QString stopRun = QStringLiteral("Stop this reconciliation");
    const QString deleteRun = QStringLiteral("Delete this reconciliation from the history");
    const QString cancel = QStringLiteral("Cancel");
    const QString confirmDelete = QStringLiteral("Delete");
    const QString back = QStringLiteral("All Reconciliations");
    const QString stop = QStringLiteral("Stop");
    const QString reveal = QStringLiteral("Show in File Manager");
    const QString remedyTitle = QStringLiteral("What to try");
    const QString writesLabel = QStringLiteral("Writes");
    const QString appliedToLabel = QStringLiteral("Applied to");
    const QString scriptLabel = QStringLiteral("Script");
    const QString comparisonLabel = QStringLiteral("From comparison");
    const QString extrasLeft = QStringLiteral("Rows the target holds and the source does not were left exactly as they were.");
    const QString tablesTable = QStringLiteral("Tables");
};

} // namespace pindrel
