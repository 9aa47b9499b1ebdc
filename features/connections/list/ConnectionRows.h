#pragma once
// The connections table's rows: the connections the search lets through, each worded by the connections
// model. A reload of the same connections, or a check starting or ending, changes the rows it touches only.

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ConnectionRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The connections model owns its rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IDRole = Qt::UserRole + 1,
        NameRole,
        MismatchRole,
        ServerRoleRole,
        EngineRole,
        AddressRole,
        HealthTitleRole,
        HealthRoleRole,
        HealthSymbolRole,
        HealthDetailRole,
        HealthHelpRole,
        HealthRemarkRole,
        BusyRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    /// The rows anew, each a map keyed id, name, mismatch, role, engine, address, healthTitle, healthRole,
    /// healthSymbol, healthDetail, healthHelp, healthRemark and busy; nothing is emitted for a row as before.
    void setRows(std::vector<QVariantMap> rows);
    /// The row's values by key; empty outside the list.
    Q_INVOKABLE QVariantMap row(int index) const;

signals:
    void countChanged();

private:
    std::vector<QVariantMap> rows_;
};

} // namespace pindrel
