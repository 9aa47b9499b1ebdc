#pragma once
// How a removal words its steps: the owner check's reason and refusals, one result line for each step that
// has something to say, and why the engine's state folder is left alone.

#include <QString>

namespace pindrel::preferencestext {

/// The owner check's reason for deleting the data: lower case, no closing full stop.
QString presenceReason();
QString removalCancelled();
/// The owner check could not be asked; `reason` says why.
QString identityUnavailable(const QString& reason);
/// Why, when this computer has no owner check at all.
QString noOwnerCheck();

/// A file or folder that could not be deleted, and the system's reason.
QString couldNotDelete(const QString& path, const QString& reason);
/// The configuration names a state folder that is not an absolute path.
QString stateFolderNotAbsolute(const QString& folder);

QString askedToRemoveJobs();
QString removedJobs();
QString engineStillAnswering();
QString engineStillEnding();
QString stoppedEngine();
QString keptDataForExports();
QString keptDataInUse();
QString deletedData();
QString removedDataKey();
QString leftExports(const QString& exportRoot);
QString couldNotTrash(const QString& app, const QString& reason);
QString trashed();
/// The program runs from a build folder, which removal leaves.
QString nothingToTrash();
QString removedDesktopFiles();

// Why a path is not deleted: these complete "Could not delete <path>: ".
QString homeNotFound();
QString notAbsolutePath();
QString doesNotExist();
QString notInsideHome();
QString partlyDeleted();

} // namespace pindrel::preferencestext
