#pragma once
// The desktop's notification service as the notice deliverer sees it: what it permits, a permission
// request, and posting one notification. Every call answers later, on the caller's thread.

#include "client/menubar/TrayIdentity.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pindrel::menubar {

enum class Permission { authorized, denied, notDetermined, other };

/// One notification to show.
struct NotificationRequest {
    /// "pindrel-notice-" + the notice's id.
    QString identifier;
    QString title;
    QString subtitle;
    QString body;
    /// False: shown without sound.
    bool sound = true;
    /// Groups a project's notifications.
    QString threadIdentifier;

    bool operator==(const NotificationRequest&) const = default;
};

class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void permission(std::function<void(Permission)> done) = 0;
    /// Asks the user where the desktop can; `done` runs when the question is settled either way.
    virtual void requestPermission(std::function<void()> done) = 0;
    /// `done` gets none when the service took the notification, else the service's reason.
    virtual void post(const NotificationRequest& request, std::function<void(std::optional<QString>)> done) = 0;
    /// The name our notifications go by, which the texts that tell the user where to turn them on use.
    virtual QString applicationName() const { return QString::fromLatin1(TrayIdentity::kBuiltInName); }

signals:
    /// The user clicked one of the notifications this program posted.
    void activated();
};

} // namespace pindrel::menubar
