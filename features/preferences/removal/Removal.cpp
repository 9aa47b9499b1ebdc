/*
 * Works out what a removal would touch and then carries it out. Planning only reads: it asks the
 * engine for its state folder and looks at which files exist. The removal follows the plan in a
 * fixed order: background jobs and their unit files, stopping the engine, waiting for it to end,
 * the data if wanted, the bundle, the desktop files. Data is deleted only after the wait has shown
 * that the engine ended, and the state folder's lock is held from then until the function returns.
 * Failures of single steps do not stop the later ones.
 */
#include "features/preferences/removal/Removal.h"

#include "features/preferences/removal/SafeDelete.h"
#include "features/preferences/removal/StateFolderLock.h"
#include "features/preferences/text/RemovalText.h"

#include "client/agent/AgentRoutes.h"
#include "client/menubar/TrayIdentity.h"
#include "client/status/StatusRoutes.h"
#include "platform/keyring/DataKey.h"
#include "platform/paths/Paths.h"
#include "platform/process/ChildrenEndingWithUs.h"
#include "platform/process/RunningBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

namespace pindrel {
namespace {

constexpr const char* kStateKey = "PINDREL_STATE_DIR";

/// The path with symbolic links resolved as far as it exists; the rest appended as written.
QString resolvedAsFarAsItExists(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    // Moves missing trailing parts into `rest` until something exists. With /home/a/link pointing
    // to /data and nothing below it, /home/a/link/x/y gives `rest` "x/y" and `existing`
    // "/home/a/link", so the result is /data/x/y.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        // The root is its own parent; without this the loop could not end there.
        if (parent == existing)
            break;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // `canonicalFilePath` is empty for a path that does not exist, so the cleaned text is the
    // fallback.
    if (canonical.isEmpty())
        return QDir::cleanPath(path);
    return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
}

bool answers(const DaemonClient& client)
{
    try {
        status(client);
        return true;
    } catch (...) {
        // Any exception counts as no answer, whatever its cause. That is why the removal does not
        // take silence alone as proof that the engine has ended.
        return false;
    }
}

/// Removes one job's unit file and its login link; empty when both are gone, else a result line.
std::optional<QString> removeUnit(const QString& label, const RemovalSetup& setup)
{
    // The link in default.target.wants is removed itself, never the unit it points at through it.
    const QString link = setup.wantsLink(label);
    // The folder holding the link is resolved first: if it leads outside the home through a
    // symbolic link, the link is left alone.
    if (QFileInfo(link).isSymLink()
        && isInsideFolder(QFileInfo(QFileInfo(link).path()).canonicalFilePath(), QFileInfo(setup.home).canonicalFilePath()))
        QFile::remove(link);
    const QString unit = setup.unitPath(label);
    if (const auto refusal = deleteInsideHome(unit, setup.home))
        return preferencestext::couldNotDelete(unit, *refusal);
    return std::nullopt;
}

} // namespace

RemovalSetup RemovalSetup::shipped()
{
    RemovalSetup setup;
    setup.home = QString::fromStdString(platform::homeFolder());
    setup.app = installedBundle(platform::runningExecutablePath());
    setup.deleteDataKey = [] { return platform::deleteDataKey(platform::kApplicationID); };
    setup.childEngineRuns = [] { return platform::childrenEndingWithUsRun(); };
    setup.moveToTrash = [](const QString& path) -> std::optional<QString> {
        QFile file(path);
        if (file.moveToTrash())
            return std::nullopt;
        return file.errorString();
    };
    return setup;
}

QString RemovalSetup::stateDefault() const
{
    return home + QStringLiteral("/.local/share/") + QString::fromLatin1(platform::kApplicationID);
}

QString RemovalSetup::logDirectory() const { return home + QStringLiteral("/.local/state/Pindrel"); }

QString RemovalSetup::unitPath(const QString& label) const
{
    return home + QStringLiteral("/.config/systemd/user/") + label + QStringLiteral(".service");
}

QString RemovalSetup::wantsLink(const QString& label) const
{
    return home + QStringLiteral("/.config/systemd/user/default.target.wants/") + label + QStringLiteral(".service");
}

// Has three results: a folder, a refusal, or neither. Neither means that the caller uses the
// default folder; it is returned when the engine cannot be asked, the key is absent or its value
// is empty. The first entry with the key decides.
StateFolderChoice stateFolderFromConfiguration(const DaemonClient& client, std::stop_token stop)
{
    std::vector<ConfigEntry> entries;
    try {
        entries = effectiveConfiguration(client, stop);
    } catch (...) {
        return {};
    }
    for (const ConfigEntry& entry : entries) {
        if (entry.key != kStateKey)
            continue;
        if (entry.value.empty())
            return {};
        const QString value = QString::fromStdString(entry.value);
        // Never resolved against our own working directory, which is not the engine's.
        if (!QDir::isAbsolutePath(value))
            return {std::nullopt, preferencestext::stateFolderNotAbsolute(value)};
        return {value, std::nullopt};
    }
    return {};
}

std::optional<QString> installedBundle(const std::string& executable)
{
    const std::optional<std::string> bundle = platform::bundleOf(executable);
    if (!bundle)
        return std::nullopt;
    // Where the install put it is the one place we know is ours to trash; a build is the developer's.
    const QString path = QDir::cleanPath(QString::fromStdString(*bundle));
    if (!installPrefix(path))
        return std::nullopt;
    return path;
}

QStringList installedDesktopFiles(const QString& app)
{
    const std::optional<QString> installedAt = installPrefix(app);
    if (!installedAt)
        return {};
    const QString& prefix = *installedAt;
    const QString id = QString::fromLatin1(platform::kApplicationID);
    QStringList found;
    for (const QString& file : {installedDesktopEntry(prefix),
                                prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
                                prefix + QStringLiteral("/share/metainfo/") + id + QStringLiteral(".metainfo.xml")})
        if (QFileInfo::exists(file))
            found << file;
    return found;
}

bool exportsInside(const QString& exportRoot, const QString& stateFolder)
{
    // Either test is enough, and each finds cases the other misses. If the state folder
    // /home/a/state links to /data/p and the exports are in /data/p/out, only the resolved paths
    // match. If /home/a/state/out is itself a link to a folder elsewhere, only the texts match.
    if (isInsideFolder(QDir::cleanPath(exportRoot), QDir::cleanPath(stateFolder)))
        return true;
    return isInsideFolder(resolvedAsFarAsItExists(exportRoot), resolvedAsFarAsItExists(stateFolder));
}

RemovalPlan planRemoval(const DaemonClient& client, const std::optional<QString>& exportRoot,
                        const RemovalSetup& setup, std::stop_token stop)
{
    RemovalPlan plan;
    const StateFolderChoice choice = stateFolderFromConfiguration(client, std::move(stop));
    plan.stateRefusal = choice.refusal;
    plan.app = setup.app;
    if (plan.app)
        plan.desktopFiles = installedDesktopFiles(*plan.app);
    plan.logDirectory = setup.logDirectory();
    plan.exportRoot = exportRoot;
    plan.jobs = {QString::fromLatin1(platform::kEngineLabel), QString::fromLatin1(platform::kMenuBarLabel)};
    // After a refusal both `stateDirectory` and `exportsAtRisk` keep their defaults, so the
    // removal deletes no state folder, not even the default one.
    if (!choice.refusal) {
        const QString state = choice.folder.value_or(setup.stateDefault());
        plan.exportsAtRisk = exportRoot && exportsInside(*exportRoot, state);
        const QFileInfo info(state);
        // `exists` follows links and is false for one whose target is gone; `isSymLink` still puts
        // such a link in the plan.
        if (info.exists() || info.isSymLink())
            plan.stateDirectory = state;
    }
    return plan;
}

QStringList removePindrel(const RemovalPlan& plan, bool deletingData, const DaemonClient& client,
                          const RemovalSetup& setup)
{
    QStringList lines;

    try {
        // Comes first, while the engine may still answer. A failure is ignored because the loop
        // below handles every job itself, with or without the engine's help.
        removeAgent(client);
        lines << preferencestext::askedToRemoveJobs();
    } catch (...) {
    }

    QStringList unitProblems;
    for (const QString& label : plan.jobs) {
        // Called for each job before its unit file is deleted, and also when the engine has
        // accepted the request above.
        setup.serviceManager.bootout(label.toStdString());
        if (const auto problem = removeUnit(label, setup))
            unitProblems << *problem;
    }
    if (unitProblems.isEmpty())
        lines << preferencestext::removedJobs();
    lines << unitProblems;

    // An engine that still answers is a child of this or another window: it is asked to stop. Its socket
    // goes quiet before it has closed its state, so the data is deleted only once its process has ended:
    // the state folder's lock is ours (and stays ours while it is deleted) and our own child is reaped.
    const bool answered = answers(client);
    if (answered) {
        try {
            stopEngine(client);
        } catch (...) {
        }
    }
    // The time starts after the stop request. With the default 10 seconds and 200 milliseconds
    // between checks, that makes about 50 rounds at most, fewer when the checks themselves take
    // time.
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(setup.stopWithin);
    bool stillAnswering = false;
    StateFolderLock folderLock;
    // Starts as true and turns false only when the checks in the loop prove it, so running out of
    // time keeps the data.
    bool engineStillRuns = true;
    while (true) {
        stillAnswering = answers(client);
        if (!stillAnswering) {
            // Let go first: our own earlier hold would refuse a second one.
            folderLock = StateFolderLock();
            if (plan.stateDirectory)
                folderLock = StateFolderLock::tryTake(*plan.stateDirectory);
            // Without a state folder in the plan there is nothing to lock, and only the child
            // check can hold the loop up.
            const bool folderFree = !plan.stateDirectory || folderLock.free();
            const bool childRuns = setup.childEngineRuns && setup.childEngineRuns();
            // Both must hold in the same round. If the folder is free but the child still runs,
            // the lock is released and taken again in the next round.
            if (folderFree && !childRuns) {
                engineStillRuns = false;
                break;
            }
        }
        // Tested after the checks, so they run at least once even when `stopWithin` is zero.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(setup.stopStep);
    }
    // The order matters: an engine that still answers also leaves `engineStillRuns` true, and the
    // first line is the more exact one. An engine that was silent from the start and has ended
    // gets no line.
    if (stillAnswering)
        lines << preferencestext::engineStillAnswering();
    else if (engineStillRuns)
        lines << preferencestext::engineStillEnding();
    else if (answered)
        lines << preferencestext::stoppedEngine();

    if (deletingData) {
        // Exports inside the state folder would be deleted with it, so this case keeps all data,
        // whether or not the engine has ended.
        if (plan.exportsAtRisk) {
            lines << preferencestext::keptDataForExports();
        } else if (engineStillRuns) {
            lines << preferencestext::keptDataInUse();
        } else {
            // The refusal says why the state folder stays; `stateDirectory` is empty then, and the
            // steps after it still run.
            if (plan.stateRefusal)
                lines << *plan.stateRefusal;
            if (plan.stateDirectory) {
                if (const auto problem = deleteInsideHome(*plan.stateDirectory, setup.home))
                    lines << preferencestext::couldNotDelete(*plan.stateDirectory, *problem);
                else
                    lines << preferencestext::deletedData();
            }
            deleteInsideHome(plan.logDirectory, setup.home);
            if (setup.deleteDataKey && setup.deleteDataKey())
                lines << preferencestext::removedDataKey();
        }
    }

    if (plan.exportRoot && !plan.exportsAtRisk)
        lines << preferencestext::leftExports(*plan.exportRoot);

    // Reached whether or not the data was kept. A program running from a build folder has no `app`
    // in its plan, so its bundle is left where it is.
    if (plan.app) {
        const auto problem = setup.moveToTrash ? setup.moveToTrash(*plan.app) : std::optional<QString>();
        if (problem)
            lines << preferencestext::couldNotTrash(*plan.app, *problem);
        else
            lines << preferencestext::trashed();
    } else {
        lines << preferencestext::nothingToTrash();
    }
    QStringList desktopProblems;
    for (const QString& file : plan.desktopFiles)
        if (const auto problem = deleteInsideHome(file, setup.home))
            desktopProblems << preferencestext::couldNotDelete(file, *problem);
    // The success line needs at least one planned file and no problem. With three files and one
    // that could not be deleted, only the line for that one appears.
    if (!plan.desktopFiles.isEmpty() && desktopProblems.isEmpty())
        lines << preferencestext::removedDesktopFiles();
    lines << desktopProblems;
    return lines;
}

} // namespace pindrel
