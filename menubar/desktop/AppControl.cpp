/*
 * Finds, checks, closes and starts the application on behalf of the menu bar item. The paths are
 * worked out from text alone, without touching the disk. The running check and the quit request
 * use the session bus under one application ID, while opening starts a detached process.
 * SessionAppControl holds no state between calls.
 */
#include "menubar/desktop/AppControl.h"

#include "platform/paths/Paths.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/Spawn.h"
#include "platform/session/RunningApplications.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <filesystem>

namespace pindrel::menubar {
namespace {

constexpr int kQuitCallTimeoutMs = 5'000;

} // namespace

std::optional<std::string> applicationBundle(const std::string& menuBarBundle)
{
    std::filesystem::path bundle(menuBarBundle);
    while (!bundle.empty() && !bundle.has_filename())
        bundle = bundle.parent_path();
    // From "/A/Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app" the four steps end at
    // "/A/Pindrel.app".
    for (int i = 0; i < 4; ++i)
        bundle = bundle.parent_path();
    if (bundle.extension() != ".app")
        return std::nullopt;
    return bundle.string();
}

std::string applicationExecutable(const std::string& applicationBundle)
{
    return applicationBundle + "/Contents/MacOS/Pindrel";
}

bool SessionAppControl::isRunning() const
{
    return platform::SessionBusApplications().isRunning(platform::kApplicationID);
}

void SessionAppControl::quit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QDBusMessage quit = QDBusMessage::createMethodCall(
        QString::fromLatin1(platform::kApplicationID), QStringLiteral("/org/pindrel/desktop"),
        QStringLiteral("org.pindrel.desktop.Application"), QStringLiteral("Quit"));
    // The reply is dropped, so a refusal or a timeout after 5 seconds looks like success;
    // isRunning() has to be asked whether the application has gone.
    bus.call(quit, QDBus::Block, kQuitCallTimeoutMs);
}

std::optional<std::string> SessionAppControl::open(const std::string& executable)
{
    const platform::DetachedStart start = platform::startDetached(executable, {}, -1, -1);
    if (!start.process)
        return platform::systemErrorText(start.error);
    return std::nullopt;
}

} // namespace pindrel::menubar
