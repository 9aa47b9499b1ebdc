#pragma once
// The pool's chips: one row per connection of the model, in its order, with the texts a chip shows and
// its badge.

#include "records/connections/DaemonConnection.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ConnectionChipList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chips belong to their picker")
public:
    enum Role {
        ConnectionIDRole = Qt::UserRole + 1,
        AddressRole,
        CaptionRole,
        EngineSymbolRole,
        BadgeRole,
        AccessibleNameRole,
    };

    using QAbstractListModel::QAbstractListModel;

    /// Takes the model's current list and chosen ids; rows are rebuilt only when the list itself changed,
    /// otherwise only the badges that moved are reported.
    void update(const std::vector<DaemonConnection>& connections, const QString& sourceID, const QString& targetID);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<DaemonConnection> connections_;
    std::vector<QString> badges_;
};

} // namespace pindrel
