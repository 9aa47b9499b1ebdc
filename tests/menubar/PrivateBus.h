#pragma once
// A session bus of the test's own (a dbus-daemon child) and a notification service on it that records
// what it is sent and can click a notification.

#include "tests/support/WaitLimit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace pindrel::menubar::test {

class PrivateBus {
public:
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(pindrel::test::kWaitLimitMs) || !daemon_.waitForReadyRead(pindrel::test::kWaitLimitMs))
            return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished(pindrel::test::kWaitLimitMs);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    /// A new connection to the bus.
    QDBusConnection connect()
    {
        const QString name = QStringLiteral("%1#%2").arg(address_).arg(names_.size());
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

struct ReceivedNotification {
    QString application;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

/// org.freedesktop.Notifications as a desktop offers it.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit FakeNotificationServer(QDBusConnection bus, QStringList capabilities = {"body", "body-markup", "actions"})
        : bus_(std::move(bus)), capabilities_(std::move(capabilities))
    {
        bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
        bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    std::vector<ReceivedNotification> received;
    /// A reason to refuse every notification with, when set.
    QString refuse;

    /// The user clicks the notification with this id.
    void click(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        bus_.send(signal);
    }

public slots:
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString& application, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int, const QDBusMessage& message)
    {
        if (!refuse.isEmpty()) {
            message.setDelayedReply(true);
            bus_.send(message.createErrorReply(QStringLiteral("org.freedesktop.Notifications.Error"), refuse));
            return 0;
        }
        received.push_back({application, summary, body, actions, hints});
        return static_cast<uint>(received.size());
    }

private:
    QDBusConnection bus_;
    QStringList capabilities_;
};

} // namespace pindrel::menubar::test
