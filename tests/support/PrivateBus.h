/*
 * Starts a dbus-daemon, reads the address it prints and opens named connections to it. Check ok()
 * before connect(), since a daemon that did not start or print in time leaves the address empty.
 */
#pragma once
// A session bus of the test's own: a dbus-daemon child, ended with the bus.

#include "tests/support/WaitLimit.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pindrel::test {

class PrivateBus {
public:
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(kWaitLimitMs) || !daemon_.waitForReadyRead(kWaitLimitMs))
            return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Qt keeps connections by name for the whole process, so they are dropped here, before
        // their daemon ends.
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished(kWaitLimitMs);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    /// A new connection to the bus.
    QDBusConnection connect()
    {
        // The count numbers the connections "address#0", "address#1"; the address keeps two buses
        // apart.
        const QString name = QStringLiteral("%1#%2").arg(address_).arg(names_.size());
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

} // namespace pindrel::test
