/*
 * Keeps the metrics as a one-role list and updates it in place while its length stays the same.
 * Only a different length resets the model and signals lengthChanged.
 */
#include "features/reconciliations/run/RunMetrics.h"

#include <QVariantMap>

namespace pindrel {

int RunMetrics::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(metrics_.size());
}

QVariant RunMetrics::data(const QModelIndex& index, int role) const
{
    if (role != MetricRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& m = metrics_[static_cast<std::size_t>(index.row())];
    return QVariantMap{{QStringLiteral("value"), m.value}, {QStringLiteral("label"), m.label}};
}

QHash<int, QByteArray> RunMetrics::roleNames() const { return {{MetricRole, "metric"}}; }

void RunMetrics::setMetrics(std::vector<reconcile::Metric> metrics)
{
    // With equal lengths the loop below can pair old and new by position; with four figures of
    // which one changed, one row is announced.
    if (metrics.size() != metrics_.size()) {
        beginResetModel();
        metrics_ = std::move(metrics);
        endResetModel();
        emit lengthChanged();
        return;
    }
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        // Both parts are compared, as a label may change while its value stays.
        if (metrics[i].value == metrics_[i].value && metrics[i].label == metrics_[i].label)
            continue;
        metrics_[i] = std::move(metrics[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

} // namespace pindrel
