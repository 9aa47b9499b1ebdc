#pragma once
// The notification service of the desktop session (org.freedesktop.Notifications) over the session bus.
//
// The service has no permission of its own: one that answers is taken as allowing notifications, and a
// session without one (or without a bus) as not allowing them. It never prompts, so a permission
// request settles at once. Texts go out as plain text, or escaped for the service's markup where it
// reads markup in bodies.

#include "client/menubar/TrayIdentity.h"
#include "menubar/notices/NotificationCenter.h"

#include <QDBusConnection>

#include <set>

namespace pindrel::menubar {

class FreedesktopNotifications : public NotificationCenter {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";
    /// `identity`: the sender's name, and the desktop entry the desktop files our notifications under.
    explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                      TrayIdentity identity = TrayIdentity::ofRunningProgram(), QObject* parent = nullptr);

    QString applicationName() const override { return identity_.name; }

    void permission(std::function<void(Permission)> done) override;
    void requestPermission(std::function<void()> done) override;
    void post(const NotificationRequest& request, std::function<void(std::optional<QString>)> done) override;

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    TrayIdentity identity_;
    /// Whether the service reads markup in bodies, from its capabilities at the last permission check.
    bool bodyMarkup_ = false;
    /// The ids of our notifications still on screen: clicks on other programs' notifications are theirs.
    std::set<uint> posted_;
};

} // namespace pindrel::menubar
