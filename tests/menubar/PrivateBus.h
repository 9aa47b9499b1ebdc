#pragma once
// A notification service on a session bus of the test's own that records what it is sent and can click a
// notification.

#include "tests/support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace pindrel::menubar::test {

using pindrel::test::PrivateBus;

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
