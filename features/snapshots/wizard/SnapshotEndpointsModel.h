#pragma once
// The new-snapshot wizard's first step: the two ends, each a saved connection and a database on it, the
// target possibly a database still to be created. It keeps the choices and the lists offered; the wizard
// hears each choice and does the engine work it calls for.

#include "features/endpoints/choosing/EndpointChoosing.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace pindrel {

class SnapshotEndpointsModel : public pindrel::EndpointChoosing { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY endpointsChanged)

public:
    enum class Side { source, target };

    using EndpointChoosing::EndpointChoosing;

    // EndpointChoosing.
    const std::vector<DaemonConnection>& connections() const override { return connections_; }
    QString chosenSourceID() const override { return q(sourceID_); }
    QString chosenTargetID() const override { return q(targetID_); }
    QString chosenSourceDatabase() const override { return q(sourceDatabase_); }
    QString chosenTargetDatabase() const override { return q(targetDatabase_); }
    QStringList sourceDatabases() const override { return sourceDatabases_; }
    QStringList targetDatabases() const override { return targetDatabases_; }
    bool mayCreateTargetDatabase() const override { return true; }
    QString newTargetDatabase() const override { return newTargetDatabase_; }
    bool endpointsLocked() const override { return false; }
    void chooseSource(const QString& id) override;
    void chooseTarget(const QString& id) override;
    void chooseSourceDatabase(const QString& name) override;
    void chooseTargetDatabase(const QString& name) override;
    void nameNewTargetDatabase(const QString& text) override;
    void swapEnds() override;

    const std::string& sourceID() const { return sourceID_; }
    const std::string& targetID() const { return targetID_; }
    const std::string& sourceDatabase() const { return sourceDatabase_; }
    /// The chosen database, or the typed name of the one to create, trimmed.
    const std::string& targetDatabase() const { return targetDatabase_; }
    bool createsDatabase() const { return createDatabase_; }
    /// Both connections and both databases chosen.
    bool canLeave() const;
    /// The text typed to confirm a destructive copy into that connection: user@host:port.
    QString identifier(const QString& connectionID) const;

    void setConnections(std::vector<DaemonConnection> connections);
    /// The databases of the connection `id`; dropped when that end has another connection by now.
    void setDatabases(Side side, const std::string& id, QStringList names);

signals:
    // What the wizard reacts to, after `endpointsChanged`.
    void sourceChosen();
    void targetChosen();
    void sourceDatabaseChosen();
    void targetDatabaseChosen();
    void endsSwapped();

private:
    static QString q(const std::string& s) { return QString::fromStdString(s); }

    std::vector<DaemonConnection> connections_;
    std::string sourceID_;
    std::string sourceDatabase_;
    std::string targetID_;
    std::string targetDatabase_;
    bool createDatabase_ = false;
    QString newTargetDatabase_;
    QStringList sourceDatabases_;
    QStringList targetDatabases_;
};

} // namespace pindrel
