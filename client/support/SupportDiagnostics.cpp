/*
 * Takes a snapshot of the running program and its computer for a support request. current() gets
 * the screen and engine version from its caller and collects the rest itself: the application's
 * version, the kernel's version, the hardware model and the time. An optional part that cannot be
 * found is left unset and does not stop the others.
 */
#include "client/support/SupportDiagnostics.h"

#include "client/support/ApplicationVersion.h"

#include <QFile>
#include <QSysInfo>
#include <QVersionNumber>

#include <chrono>

namespace pindrel {

namespace {

// The kernel's version, which is what "Linux" names, as three numbers ("6.1.0-18-amd64" gives 6.1.0).
std::string systemVersion()
{
    // Parsing stops at the first part that is no number, and a missing part counts as 0, so "6.1"
    // gives "6.1.0".
    const QVersionNumber v = QVersionNumber::fromString(QSysInfo::kernelVersion());
    return std::to_string(v.majorVersion()) + "." + std::to_string(v.minorVersion()) + "."
        + std::to_string(v.microVersion());
}

// The short version, with the build in brackets when one is known; none without a short version.
std::optional<std::string> applicationVersion()
{
    const auto version = applicationShortVersion();
    if (!version)
        return std::nullopt;
    std::string text = version->toStdString();
    if (const auto build = applicationBuild())
        text += " (" + build->toStdString() + ")";
    return text;
}

} // namespace

std::optional<std::string> SupportDiagnostics::readModel(const std::string& file)
{
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 4096 bytes, and cuts at the NUL before decoding, so that nothing behind it
    // reaches the text.
    QByteArray bytes = f.read(4096);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

SupportDiagnostics SupportDiagnostics::current(const std::optional<std::string>& screen,
                                               const std::optional<std::string>& engineVersion)
{
    SupportDiagnostics d;
    d.screen = screen;
    d.appVersion = applicationVersion();
    if (engineVersion && !engineVersion->empty() && *engineVersion != "\u2014")
        d.engineVersion = engineVersion;
    d.macOS = systemVersion();
    d.model = readModel();
    d.at = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return d;
}

} // namespace pindrel
