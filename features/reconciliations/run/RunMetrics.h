#pragma once
// The four totals of the open run as a list the metric strip draws. A new poll updates the figures in place:
// the strip's cells stay, so a run followed every second never rebuilds them.

#include "features/reconciliations/text/ReconcileText.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class RunMetrics : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A watched run holds its totals.")
    /// Read as a list's length by the strip (it hides the divider after the last cell).
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)
public:
    /// The one role, so that a delegate's `modelData` is the { value, label } map.
    enum Role { MetricRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setMetrics(std::vector<reconcile::Metric> metrics);
    int length() const { return rowCount(); }

signals:
    void lengthChanged();

private:
    std::vector<reconcile::Metric> metrics_;
};

} // namespace pindrel
