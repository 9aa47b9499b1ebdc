#pragma once
// A self-contained adopter of EndpointChoosing: the connections and each connection's database names are
// handed to it, and it keeps the chosen ends. It lets the picker be shown and exercised without a screen
// model behind it, and its rules are the ones a screen model is expected to follow.

#include "features/endpoints/choosing/EndpointChoosing.h"

#include <QHash>

namespace pindrel {

class EndpointSelection : public EndpointChoosing {
    Q_OBJECT
public:
    using EndpointChoosing::EndpointChoosing;

    void setConnections(std::vector<DaemonConnection> connections);
    /// The database names visible on a connection, in display order.
    void setDatabases(const QString& connectionID, const QStringList& names);
    void setMayCreateTargetDatabase(bool may);
    void setEndpointsLocked(bool locked);

    const std::vector<DaemonConnection>& connections() const override { return connections_; }
    QString chosenSourceID() const override { return sourceID_; }
    QString chosenTargetID() const override { return targetID_; }
    QString chosenSourceDatabase() const override { return sourceDatabase_; }
    QString chosenTargetDatabase() const override { return targetDatabase_; }
    QStringList sourceDatabases() const override { return databases_.value(sourceID_); }
    QStringList targetDatabases() const override { return databases_.value(targetID_); }
    bool mayCreateTargetDatabase() const override { return mayCreate_; }
    QString newTargetDatabase() const override { return newTargetDatabase_; }
    bool endpointsLocked() const override { return locked_; }

    /// An id that names no listed connection is ignored, as is any change while the ends are locked;
    /// choosing another connection empties that end's database.
    void chooseSource(const QString& id) override;
    void chooseTarget(const QString& id) override;
    /// A name the end's connection does not list is ignored.
    void chooseSourceDatabase(const QString& name) override;
    /// Also forgets a typed new database name.
    void chooseTargetDatabase(const QString& name) override;
    /// Keeps the text as typed; the chosen target database is its trimmed form.
    void nameNewTargetDatabase(const QString& text) override;
    /// Ends and databases change places; a typed new database name is forgotten.
    void swapEnds() override;

private:
    bool listed(const QString& id) const { return connection(id).has_value(); }

    std::vector<DaemonConnection> connections_;
    QHash<QString, QStringList> databases_;
    QString sourceID_;
    QString targetID_;
    QString sourceDatabase_;
    QString targetDatabase_;
    QString newTargetDatabase_;
    bool mayCreate_ = false;
    bool locked_ = false;
};

} // namespace pindrel
