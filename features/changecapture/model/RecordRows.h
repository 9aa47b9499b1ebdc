#pragma once
// A list of rows for the table kit: each row a fixed set of role values, the first of them its identity.
// Assigning rows with the same identities in the same order changes only the rows whose values differ;
// any other change of the list resets it.

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class RecordRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A model's rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit RecordRows(QByteArrayList roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    /// One row's value of a role, by name; invalid outside the list.
    Q_INVOKABLE QVariant value(int row, const QString& role) const;
    void assign(std::vector<QVariantList> rows);

signals:
    void countChanged();

private:
    QByteArrayList roles_;
    std::vector<QVariantList> rows_;
};

} // namespace pindrel
