/*
 * Uses ownership of a session-bus name as the lock between launches. The owner exports its slots
 * on the bus and turns incoming calls into signals; a later launch finds the name taken and calls
 * Raise on the owner.
 */
#include "app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace pindrel {

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::Claim SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::noBus;
    // With no queueing, a taken name is answered at once instead of leaving this process waiting
    // to inherit it.
    const auto reply = bus.interface()->registerService(QString::fromLatin1(busName),
                                                        QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        // Exports just the slots marked Q_SCRIPTABLE.
        bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportScriptableSlots);
        return Claim::owned;
    }
    if (!reply.isValid())
        return Claim::noBus;
    QDBusMessage raise = QDBusMessage::createMethodCall(QString::fromLatin1(busName), QString::fromLatin1(objectPath),
                                                        QStringLiteral("org.pindrel.desktop.Application"),
                                                        QStringLiteral("Raise"));
    // Waits up to 5 seconds for the owner; the reply is not examined, so the claim reads
    // anotherRuns even if the raise failed.
    bus.call(raise, QDBus::Block, 5000);
    return Claim::anotherRuns;
}

void SingleInstance::Raise()
{
    emit raiseRequested();
}

void SingleInstance::Quit()
{
    emit quitRequested();
}

} // namespace pindrel
