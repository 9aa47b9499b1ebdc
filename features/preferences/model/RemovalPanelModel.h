#pragma once
// The removal panel: what removing Pindrel would do, carrying it out (the owner check first when the data
// goes too), and once done, the lines saying what it did.

#include "client/core/EngineWork.h"
#include "features/preferences/model/PanelHost.h"
#include "features/preferences/removal/Removal.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class RemovalPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreferencesModel")
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY removalChanged)
    Q_PROPERTY(bool exportsAtRisk READ exportsAtRisk NOTIFY removalChanged)
    /// Why the engine's state folder is left alone; empty for none.
    Q_PROPERTY(QString stateRefusal READ stateRefusal NOTIFY removalChanged)
    Q_PROPERTY(bool hasRemoved READ hasRemoved NOTIFY removedChanged)
    Q_PROPERTY(QStringList removed READ removedLines NOTIFY removedChanged)

public:
    RemovalPanelModel(PanelHost& host, QObject* parent);

    const std::optional<RemovalPlan>& removal() const { return removal_; }
    bool hasPlan() const { return removal_.has_value(); }
    bool exportsAtRisk() const { return removal_ && removal_->exportsAtRisk; }
    QString stateRefusal() const { return removal_ ? removal_->stateRefusal.value_or(QString()) : QString(); }
    bool hasRemoved() const { return removed_.has_value(); }
    QStringList removedLines() const { return removed_.value_or(QStringList()); }

    /// The removal panel's rows for the checkbox's value.
    Q_INVOKABLE QVariantList removalRows(bool deletingData) const;
    /// The confirmation dialog's title, destructive button and message for the checkbox's value.
    Q_INVOKABLE QVariantMap confirmation(bool deletingData) const;

    void setPlan(std::optional<RemovalPlan> plan);
    void setRemoved(QStringList lines);

    /// Removes Pindrel as the plan says, its data too when `deletingData`; nothing without a plan.
    /// Ends with the page's `actionFinished`.
    Q_INVOKABLE void removePindrel(bool deletingData);

signals:
    void removalChanged();
    void removedChanged();

private:
    void carryOut(const RemovalPlan& plan, bool deletingData);

    PanelHost& host_;
    std::optional<RemovalPlan> removal_;
    std::optional<QStringList> removed_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
