/*
 * Turns logind's D-Bus signals into wake and login events. The first subscription starts a thread
 * whose Listener connects to the system bus, remembers whether the session is active, and posts
 * events through the Relay to deliver. Source and listener share ownership of the Relay, so the
 * listener can outlive the source, and the Relay's mutex guards the pointer back to it.
 */
#include "platform/session/LogindSessionSignals.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QThread>
#include <QVariantMap>

namespace pindrel::platform {
namespace {

Q_LOGGING_CATEGORY(lcSession, "pindrel.session")

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kCallTimeoutMs = 5000;

} // namespace

// The lock is held through deliver, so the destructor cannot finish while an event is still using
// the source. This stays brief because deliver only queues the handlers.
void LogindSessionSignals::Relay::post(Event event)
{
    std::lock_guard lock(mutex);
    if (target)
        target->deliver(event);
}

// The slots run on the listener's thread, so `sessionPath_` and `active_` need no lock.
class LogindSessionSignals::Listener : public QObject {
    Q_OBJECT
public:
    explicit Listener(std::shared_ptr<Relay> relay) : relay_(std::move(relay)) {}

public slots:
    void begin()
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            qCInfo(lcSession) << "no system bus: wake and login events are not watched";
            return;
        }
        // Connected before the session lookup, so that failing to find a session costs only the
        // login events.
        bus.connect(kService, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                    SLOT(prepareForSleep(bool)));

        // Our own session ("auto": the caller's session, else the user's display session).
        QDBusMessage get = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetSession"));
        get << QStringLiteral("auto");
        const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qCInfo(lcSession) << "no login session found: login events are not watched";
            return;
        }
        sessionPath_ = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
        // Connected before the first read of Active, so a change that falls between the two is
        // queued rather than missed.
        bus.connect(kService, sessionPath_, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // If the state cannot be read, the session counts as active; otherwise a first report of
        // Active=true would pass for a login.
        active_ = readActive(bus).value_or(true);
    }

    void prepareForSleep(bool starting)
    {
        if (!starting)
            relay_->post(Event::woke);
    }

    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        if (interface != kSession)
            return;
        std::optional<bool> active;
        // PropertiesChanged either carries the new value or only names the property as
        // invalidated, in which case it has to be fetched.
        if (const auto found = changed.constFind(QStringLiteral("Active")); found != changed.constEnd())
            active = found->toBool();
        else if (invalidated.contains(QStringLiteral("Active")))
            active = readActive(QDBusConnection::systemBus());
        if (!active)
            return;
        const bool was = active_;
        active_ = *active;
        // Only the step from inactive to active counts: starting active, the reports true, false,
        // true post one event.
        if (!was && active_)
            relay_->post(Event::sessionActivated);
    }

private:
    std::optional<bool> readActive(QDBusConnection bus) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(kService, sessionPath_, kProperties, QStringLiteral("Get"));
        get << kSession << QStringLiteral("Active");
        const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        // Properties.Get wraps its result in a D-Bus variant, so the value is unwrapped before the
        // conversion to bool.
        return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
    }

    std::shared_ptr<Relay> relay_;
    QString sessionPath_;
    bool active_ = true;
};

LogindSessionSignals::LogindSessionSignals() : relay_(std::make_shared<Relay>())
{
    relay_->target = this;
}

// Clearing the target under the lock comes first: a post already under way completes, and later
// ones find null and do nothing.
LogindSessionSignals::~LogindSessionSignals()
{
    {
        std::lock_guard lock(relay_->mutex);
        relay_->target = nullptr;
    }
    // The listener thread may be inside a bus call: let it end on its own instead of waiting here.
    if (thread_)
        thread_->quit();
}

// Runs once, since subscribe calls it only for the first subscription. Thread and listener have no
// parent, because they may outlive this object; both are deleted through `finished`. The QPointer
// turns null once the thread object is gone.
void LogindSessionSignals::firstSubscribed()
{
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("logind"));
    auto* listener = new Listener(relay_);
    listener->moveToThread(thread_);
    QObject::connect(thread_, &QThread::started, listener, &Listener::begin);
    QObject::connect(thread_, &QThread::finished, listener, &QObject::deleteLater);
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    thread_->start();
}

} // namespace pindrel::platform

#include "LogindSessionSignals.moc"
