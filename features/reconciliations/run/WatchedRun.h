#pragma once
// The open run as its live view shows it: every text and flag of the page, worked out from the one record.
// A poll that brings a different record notifies the groups that read differently, and one that brings
// the same notifies nothing.

#include "features/reconciliations/run/RunTables.h"
#include "features/runs/engine/GroupNotifier.h"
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
    Q_PROPERTY(bool present READ present NOTIFY runChanged)
    Q_PROPERTY(QString runID READ runID NOTIFY runChanged)
    /// The run's id and state: the follow loop starts again when it changes.
    Q_PROPERTY(QString followKey READ followKey NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY runChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY runChanged)
    Q_PROPERTY(bool canStop READ canStop NOTIFY stateChanged)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY stateChanged)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY stateChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY stateChanged)
    Q_PROPERTY(int bannerRole READ bannerRole NOTIFY stateChanged)
    Q_PROPERTY(QString remedy READ remedy NOTIFY stateChanged)
    Q_PROPERTY(bool wroteScript READ wroteScript NOTIFY runChanged)
    Q_PROPERTY(QString authTitle READ authTitle NOTIFY runChanged)
    Q_PROPERTY(QString authIcon READ authIcon NOTIFY runChanged)
    Q_PROPERTY(QString writes READ writes NOTIFY runChanged)
    Q_PROPERTY(QString appliedTo READ appliedTo NOTIFY runChanged)
    Q_PROPERTY(QString scriptPath READ scriptPath NOTIFY runChanged)
    Q_PROPERTY(QString comparedRunID READ comparedRunID NOTIFY runChanged)
    Q_PROPERTY(bool allowedDeletes READ allowedDeletes NOTIFY runChanged)
    /// The four totals, { value, label } each, for the metric strip.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY metricsChanged)
    /// The panel's column titles in order: table, inserts, updates, deletes, passes, time, status.
    Q_PROPERTY(QStringList columnTitles READ columnTitles NOTIFY runChanged)
    Q_PROPERTY(QString noTablesText READ noTablesText NOTIFY stateChanged)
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
    /// A poll brought a different record.
    void changed();
    /// Which run it is and what it was asked to do.
    void runChanged();
    /// Where it has got to: its state, its banner and what may be done with it.
    void stateChanged();
    void metricsChanged();

private:
    std::optional<Reconciliation> run_;
    RunTables tables_{this};
    GroupNotifier shown_{this, {&WatchedRun::runChanged, &WatchedRun::stateChanged, &WatchedRun::metricsChanged}};
};

} // namespace pindrel
