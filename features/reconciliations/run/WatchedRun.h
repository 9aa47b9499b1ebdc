#pragma once
// The open run as its live view shows it: every text and flag of the page, worked out from the one record.
// Everything changes together when a poll brings a different record, and nothing when it brings the same.

#include "features/reconciliations/run/RunTables.h"
#include "records/reconciliationruns/Reconciliation.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class WatchedRun : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reconciliations model holds the open run.")
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString runID READ runID NOTIFY changed)
    /// The run's id and state: the follow loop starts again when it changes.
    Q_PROPERTY(QString followKey READ followKey NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool canStop READ canStop NOTIFY changed)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY changed)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(int bannerRole READ bannerRole NOTIFY changed)
    Q_PROPERTY(QString remedy READ remedy NOTIFY changed)
    Q_PROPERTY(bool wroteScript READ wroteScript NOTIFY changed)
    Q_PROPERTY(QString authTitle READ authTitle NOTIFY changed)
    Q_PROPERTY(QString authIcon READ authIcon NOTIFY changed)
    Q_PROPERTY(QString writes READ writes NOTIFY changed)
    Q_PROPERTY(QString appliedTo READ appliedTo NOTIFY changed)
    Q_PROPERTY(QString scriptPath READ scriptPath NOTIFY changed)
    Q_PROPERTY(QString comparedRunID READ comparedRunID NOTIFY changed)
    Q_PROPERTY(bool allowedDeletes READ allowedDeletes NOTIFY changed)
    /// The four totals, { value, label } each, for the metric strip.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY changed)
    /// The panel's column titles in order: table, inserts, updates, deletes, passes, time, status.
    Q_PROPERTY(QStringList columnTitles READ columnTitles NOTIFY changed)
    Q_PROPERTY(QString noTablesText READ noTablesText NOTIFY changed)
    Q_PROPERTY(pindrel::RunTables* tables READ tables CONSTANT)
public:
    using QObject::QObject;

    const std::optional<Reconciliation>& run() const { return run_; }
    /// Stores the record; announces a change only when it differs from the one held.
    bool setRun(const std::optional<Reconciliation>& run);

    bool present() const { return run_.has_value(); }
    QString runID() const;
    QString followKey() const;
    QString title() const;
    QString subtitle() const;
    bool canStop() const;
    bool canReveal() const;
    bool hasBanner() const;
    QString bannerText() const;
    int bannerRole() const;
    QString remedy() const;
    bool wroteScript() const;
    QString authTitle() const;
    QString authIcon() const;
    QString writes() const;
    QString appliedTo() const;
    QString scriptPath() const;
    QString comparedRunID() const;
    bool allowedDeletes() const;
    QVariantList metrics() const;
    QStringList columnTitles() const;
    QString noTablesText() const;
    RunTables* tables() { return &tables_; }

signals:
    void changed();

private:
    std::optional<Reconciliation> run_;
    RunTables tables_{this};
};

} // namespace pindrel
