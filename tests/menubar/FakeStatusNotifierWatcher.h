#pragma once
// org.kde.StatusNotifierWatcher with a host registered, as a StatusNotifierItem tray offers it: the program's
// icon registers its item here, and the test clicks it through the item's own interface.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace pindrel::menubar::test {

class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
public:
    explicit FakeStatusNotifierWatcher(QDBusConnection bus) : bus_(std::move(bus))
    {
        bus_.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        bus_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const { return items_; }
    /// The bus name of the item registered first, with the sender's unique name when it gave only a path.
    QString firstItem() const { return items_.isEmpty() ? QString() : items_.first(); }

    /// A left click on the item, as the tray's host reports one.
    QDBusMessage activate(int x, int y)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(firstItem(), QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"),
                                                           QStringLiteral("Activate"));
        call << x << y;
        return bus_.call(call, QDBus::Block, 10000);
    }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        items_ << (service.startsWith(QLatin1Char('/')) ? message.service() : service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QDBusConnection bus_;
    QStringList items_;
};

} // namespace pindrel::menubar::test
