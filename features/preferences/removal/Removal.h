#pragma once
// Taking Pindrel off this computer: what a removal would touch (the plan, which changes nothing) and
// the removal itself, one result line per step that has something to say.
//
// Both block (engine requests, systemctl, the keyring, file deletions) and run off the GUI thread.

#include "client/core/DaemonClient.h"
#include "platform/servicemanager/ServiceManager.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace pindrel {

/// Where a removal looks and what it calls; every default is the shipped form, tests point them elsewhere.
struct RemovalSetup {
    /// The user's home; every path below is made from it.
    QString home;
    /// The installed bundle of the running program; none when it runs from a build folder.
    std::optional<QString> app;
    platform::ServiceManager serviceManager{};
    /// Deletes the engine's data key from the keyring; true when one was deleted.
    std::function<bool()> deleteDataKey;
    /// Moves a path to the Trash; empty on success, else the system's reason.
    std::function<std::optional<QString>(const QString&)> moveToTrash;
    /// Whether an engine this program started still runs (it is reaped once it has ended).
    std::function<bool()> childEngineRuns;
    /// How long the removal waits for a stopped engine to end: to stop answering, to let go of its state
    /// folder and, when it is our child, to be reaped.
    std::chrono::duration<double> stopWithin = std::chrono::seconds(10);
    /// Between two checks of that wait.
    std::chrono::duration<double> stopStep = std::chrono::milliseconds(200);

    /// The shipped form: the home folder, the running bundle, systemctl, the keyring and the Trash.
    static RemovalSetup shipped();

    QString stateDefault() const;
    QString logDirectory() const;
    QString unitPath(const QString& label) const;
    QString wantsLink(const QString& label) const;
};

struct RemovalPlan {
    std::optional<QString> app;
    /// The engine's state folder when something exists there at planning time.
    std::optional<QString> stateDirectory;
    QString logDirectory;
    std::optional<QString> exportRoot;
    /// The export folder is the state folder or inside it, by text or with symbolic links resolved.
    bool exportsAtRisk = false;
    QStringList jobs;
    /// What `cmake --install` put beside the bundle for the desktop: entry, icon, metainfo (those there).
    QStringList desktopFiles;
    /// Why the engine's state folder is left alone (it names one that is not an absolute path).
    std::optional<QString> stateRefusal;

    bool operator==(const RemovalPlan&) const = default;
};

/// The state folder that the configuration names: absent means the default.
struct StateFolderChoice {
    std::optional<QString> folder;
    std::optional<QString> refusal;
};
/// Reads PINDREL_STATE_DIR from the engine's effective configuration; a relative value is refused.
StateFolderChoice stateFolderFromConfiguration(const DaemonClient& client, std::stop_token stop);

/// The bundle around `executable` when it is installed, at <prefix>/lib/pindrel/Pindrel.app as `cmake --install`
/// lays it out; none for a bundle anywhere else (a build folder's, as `scripts/run` starts), which removal leaves.
std::optional<QString> installedBundle(const std::string& executable);

/// Never fails: an engine that cannot be asked leaves the default state folder.
RemovalPlan planRemoval(const DaemonClient& client, const std::optional<QString>& exportRoot,
                        const RemovalSetup& setup, std::stop_token stop = {});

/// The desktop entry, icon and metainfo installed with a bundle at <prefix>/lib/pindrel/Pindrel.app.
QStringList installedDesktopFiles(const QString& app);

/// The export folder lies in the state folder, on the texts (dot segments removed) or on canonical paths.
bool exportsInside(const QString& exportRoot, const QString& stateFolder);

/// Carries the plan out; never fails, every step reports in its own line. Runs to its end: it takes no stop.
QStringList removePindrel(const RemovalPlan& plan, bool deletingData, const DaemonClient& client,
                          const RemovalSetup& setup);

} // namespace pindrel
