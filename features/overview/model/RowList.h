#pragma once
// A short list of the dashboard (recent activity, upcoming schedules, worst plans) as an item model: each
// row a map of its texts, one role per key. A new read changes only the rows that differ.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantMap>

namespace pindrel {

class RowList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    RowList(QList<QByteArray> keys, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const QList<QVariantMap>& rows() const { return rows_; }
    /// Replaces the rows; rows that stay the same send no change.
    void setRows(QList<QVariantMap> rows);

signals:
    void countChanged();

private:
    QList<QByteArray> keys_;
    QList<QVariantMap> rows_;
};

} // namespace pindrel
