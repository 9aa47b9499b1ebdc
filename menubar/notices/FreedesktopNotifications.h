#pragma once
// The notification service of the desktop session (org.freedesktop.Notifications) over the session bus.
//
// The service has no permission of its own: one that answers is taken as allowing notifications, and a
// session without one (or without a bus) as not allowing them. It never prompts, so a permission
// request settles at once. Texts go out as plain text, or escaped for the service's markup where it
// reads markup in bodies.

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
    /// The name the service shows as the sender.
    static constexpr const char* applicationName = "Pindrel Menu Bar";

    explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    void permission(std::function<void(Permission)> done) override;
    void requestPermission(std::function<void()> done) override;
    void post(const NotificationRequest& request, std::function<void(std::optional<QString>)> done) override;

    /// `&`, `<` and `>` as entities.
    static QString escapeMarkup(const QString& text);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    /// Whether the service reads markup in bodies, from its capabilities at the last permission check.
    bool bodyMarkup_ = false;
    /// The ids of our notifications still on screen: clicks on other programs' notifications are theirs.
    std::set<uint> posted_;
};

} // namespace pindrel::menubar
