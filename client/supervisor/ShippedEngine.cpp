// The engine shipped inside the bundle: where it lies, starting it as a child, and its version.
#include "client/supervisor/DaemonSupervisor.h"

#include "platform/process/BootClock.h"
#include "platform/process/ChildrenEndingWithUs.h"
#include "platform/process/HelperProcess.h"
#include "platform/process/RunningBundle.h"
#include "platform/process/Spawn.h"

#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace pindrel {
namespace {

constexpr auto kChildStep = std::chrono::milliseconds(120);
// Counted in user-perceived characters, not in bytes or UTF-16 units.
constexpr qsizetype kLongestVersion = 64;

// Steps over the boundaries between user-perceived characters, so an "e" with a combining accent
// counts once where QString::size() would give 2. Empty text gives 0, as the first step already
// returns -1.
qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

std::optional<std::string> DaemonSupervisor::bundledDaemonURL()
{
    return bundledDaemonURL(platform::runningExecutablePath());
}

std::optional<std::string> DaemonSupervisor::bundledDaemonURL(const std::string& runningExecutable)
{
    const auto bundle = platform::bundleOf(runningExecutable);
    if (!bundle)
        return std::nullopt;
    return *bundle + "/" + std::string(kBundledEnginePath);
}

StartResult DaemonSupervisor::startChild(Duration readyTimeout, std::stop_token stop)
{
    if (!executableURL_)
        return StartResult::notBundled(std::string(kBundledEnginePath));
    const std::string& program = *executableURL_;
    if (!platform::isExecutableFile(program))
        return StartResult::notBundled(program);

    const ChildLogs logs = childLogs(setup_.logsFolder);
    // Our child ends with us; an engine that runs on after we quit is the login agent's alone.
    platform::DetachedStart start =
        platform::startEndingWithUs(program, {}, logs.stdoutHandle.fd(), logs.stderrHandle.fd());
    if (!start.process)
        return StartResult::failedToStart(platform::systemErrorText(start.error));
    const auto child = start.process;
    {
        // The lock covers just this assignment, so the wait below, which can last the whole
        // timeout, holds up nobody else who needs mutex_.
        std::lock_guard lock(mutex_);
        launched_ = child;
    }

    const auto deadline = platform::deadlineAfter(readyTimeout);
    while (platform::BootClock::now() < deadline && !stop.stop_requested()) {
        // Asked before the child's own state: an engine that answers counts as started even when
        // our child has already ended.
        if (isReachable(stop)) {
            // An engine that had to keep a spoiled state aside starts empty; the user must hear of it.
            return StartResult::started(engineSaid(logs.writtenSinceStart(), "kept aside").value_or(std::string()));
        }
        if (!child->isRunning())
            return StartResult::failedToStart(summarise(logs.writtenSinceStart()));
        platform::sleepFor(kChildStep, stop);
    }
    // Left running: it may still come up, and stopping it is not ours to decide.
    return StartResult::timedOut();
}

std::optional<std::string> DaemonSupervisor::readBundledVersion(Duration timeout, std::stop_token stop) const
{
    if (!executableURL_ || !platform::isExecutableFile(*executableURL_))
        return std::nullopt;
    platform::HelperSetup setup;
    // Only standard output is read as the version; a warning on standard error would otherwise end
    // up in the parsed text.
    setup.mergeStderr = false;
    setup.deadline = timeout;
    const platform::HelperRun run = platform::runHelper(*executableURL_, {"--version"}, setup, std::move(stop));
    if (!run.launched() || !run.finished || run.status != 0)
        return std::nullopt;
    return versionLine(run.output);
}

// Takes the first line of the trimmed text and refuses it when it holds a space or has more than
// 64 characters: "1.4.2\n" gives "1.4.2", while "pindreld 1.4.2" gives none.
std::optional<std::string> DaemonSupervisor::versionLine(std::string_view text)
{
    const QString all = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    const QStringList lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::nullopt;
    const QString& line = lines.constFirst();
    if (line.isEmpty() || line.contains(QLatin1Char(' ')) || graphemeCount(line) > kLongestVersion)
        return std::nullopt;
    return line.toStdString();
}

// Answers from the cache when it can. The engine is run without the lock, so two first callers may
// both run it; the value stored first stays. A failed read is not cached, so the next call tries
// again.
std::optional<std::string> DaemonSupervisor::bundledVersion(Duration timeout, std::stop_token stop)
{
    {
        std::lock_guard lock(mutex_);
        if (cachedBundledVersion_)
            return cachedBundledVersion_;
    }
    auto version = readBundledVersion(timeout, std::move(stop));
    if (version) {
        std::lock_guard lock(mutex_);
        if (!cachedBundledVersion_)
            cachedBundledVersion_ = version;
    }
    return version;
}

// Goes past the cache and leaves it unchanged, so the baseline of appWasReplaced stays as it was.
std::optional<std::string> DaemonSupervisor::bundledVersionNow(Duration timeout, std::stop_token stop)
{
    return readBundledVersion(timeout, std::move(stop));
}

// Compares the engine's version now with the one remembered. With none remembered, this call's own
// first reading becomes the baseline, and the call can then take the timeout twice. A failed read
// on either side gives false.
bool DaemonSupervisor::appWasReplaced(std::stop_token stop, Duration timeout)
{
    std::optional<std::string> baseline;
    {
        std::lock_guard lock(mutex_);
        baseline = cachedBundledVersion_;
    }
    if (!baseline) {
        baseline = readBundledVersion(timeout, stop);
        if (!baseline)
            return false;
        std::lock_guard lock(mutex_);
        // Another thread may have filled the cache while the engine ran; its value wins, so both
        // compare against the same baseline.
        if (cachedBundledVersion_)
            baseline = cachedBundledVersion_;
        else
            cachedBundledVersion_ = baseline;
    }
    const auto now = readBundledVersion(timeout, std::move(stop));
    return now && *now != *baseline;
}

} // namespace pindrel
