#pragma once
// A list of rows for the views: each row a fixed set of role values. Rows are known by their key (one of
// the roles, or their position where keys may repeat), so that a new list only inserts, removes and moves
// the rows that came, went or moved, and redraws only the rows whose values changed.

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class KeyedRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A model fills its rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    /// How rows are told apart from one list to the next.
    enum class Keys { firstRole, position };

    explicit KeyedRows(QByteArrayList roles, Keys keys = Keys::firstRole, QObject* parent = nullptr);
    KeyedRows(QByteArrayList roles, QObject* parent) : KeyedRows(std::move(roles), Keys::firstRole, parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    /// The rows, each its values in the order of the roles.
    const std::vector<QVariantList>& rows() const { return rows_; }
    /// The role's number for a name, -1 for none.
    int role(const QByteArray& name) const;
    /// One row's value of a role, by name; invalid outside the list.
    Q_INVOKABLE QVariant value(int row, const QString& role) const;
    /// One row's values by role name; empty outside the list.
    Q_INVOKABLE QVariantMap row(int index) const;

    /// The list anew, each row its values in the order of the roles.
    void setRows(std::vector<QVariantList> rows);

signals:
    void countChanged();

private:
    void replaceAll(std::vector<QVariantList> rows);
    void updateInPlace(std::vector<QVariantList> rows);
    void moveKeyed(std::vector<QVariantList> rows);

    QByteArrayList roles_;
    Keys keys_;
    std::vector<QVariantList> rows_;
};

} // namespace pindrel
