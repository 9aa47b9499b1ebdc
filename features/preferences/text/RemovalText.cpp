/*
 * Words a removal's steps in two shapes that must not be mixed. Result lines are whole sentences
 * with a capital and a full stop; the path refusals at the end, and presenceReason, are lower-case
 * fragments without one, made to sit inside another sentence.
 */
#include "RemovalText.h"

namespace pindrel::preferencestext {

QString presenceReason() { return QStringLiteral("delete Pindrel's connections, plans and history"); }
QString removalCancelled() { return QStringLiteral("Removal cancelled. Nothing was changed."); }

// The reason follows a full stop, so it has to be a whole sentence, unlike the fragment that
// couldNotDelete takes.
QString identityUnavailable(const QString& reason)
{
    return QStringLiteral("This computer could not confirm it is you, so nothing was deleted. ") + reason;
}

QString noOwnerCheck() { return identityUnavailable(QStringLiteral("There is no way to ask for your password here.")); }

// Adds the closing full stop itself: /home/u/x with doesNotExist() gives "Could not delete
// /home/u/x: it does not exist."
QString couldNotDelete(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not delete ") + path + QStringLiteral(": ") + reason + QLatin1Char('.');
}

QString stateFolderNotAbsolute(const QString& folder)
{
    // The quotes show where the configured value begins and ends, even when it is empty.
    return QStringLiteral("The engine keeps its data in \"") + folder
        + QStringLiteral("\", which is not an absolute path, so removal leaves it alone.");
}

QString askedToRemoveJobs() { return QStringLiteral("Asked the engine to remove its systemd jobs."); }
QString removedJobs() { return QStringLiteral("Removed both systemd jobs, so nothing starts at login."); }
QString engineStillAnswering() { return QStringLiteral("The engine is still answering after it was asked to stop."); }
// Differs from engineStillAnswering: an engine can stop replying before its process exits, and
// until then it may still be using its files.
QString engineStillEnding() { return QStringLiteral("The engine stopped answering, but its process has not ended yet."); }
QString stoppedEngine() { return QStringLiteral("Stopped the engine."); }

QString keptDataForExports()
{
    return QStringLiteral("Kept the data: the export folder is inside it, and exports are never deleted.");
}

QString keptDataInUse() { return QStringLiteral("Kept the data: the engine is still running and using it."); }
QString deletedData() { return QStringLiteral("Deleted connections, plans, schedules and history."); }
QString removedDataKey() { return QStringLiteral("Removed the data key from the keyring."); }

QString leftExports(const QString& exportRoot)
{
    return QStringLiteral("Left your exports alone, in ") + exportRoot + QLatin1Char('.');
}

QString couldNotTrash(const QString& app, const QString& reason)
{
    // Takes its reason as a fragment, like couldNotDelete, and closes the sentence here.
    return QStringLiteral("Could not move ") + app + QStringLiteral(" to the Trash: ") + reason + QLatin1Char('.');
}

QString trashed() { return QStringLiteral("Moved Pindrel to the Trash."); }

QString nothingToTrash()
{
    return QStringLiteral("Nothing installed to move to the Trash: Pindrel runs from a build folder.");
}

QString removedDesktopFiles() { return QStringLiteral("Removed its desktop entry, icon and metainfo."); }

QString homeNotFound() { return QStringLiteral("the home folder cannot be found"); }
QString notAbsolutePath() { return QStringLiteral("it is not an absolute path"); }
QString doesNotExist() { return QStringLiteral("it does not exist"); }
// Serves three refusals in checkDeletable: the root, the home folder itself, and a path that
// resolves outside it.
QString notInsideHome() { return QStringLiteral("it is not a folder of its own inside your home folder"); }
// Also the answer when a single file could not be removed, as deleteInsideHome does not tell the
// cases apart.
QString partlyDeleted() { return QStringLiteral("not everything in it could be deleted"); }

} // namespace pindrel::preferencestext
