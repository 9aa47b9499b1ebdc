#pragma once
// Deleting our own files and nothing else: only canonical absolute paths inside the home folder, never
// the home itself or "/", decided on paths with symbolic links resolved and checked again right before
// anything is deleted.

#include <QString>

#include <optional>

namespace pindrel {

/// `path` lies inside `folder` (or is it); both are plain texts, compared segment by segment.
bool isInsideFolder(const QString& path, const QString& folder);

/// The canonical form of `path` when it may be deleted under `home`; otherwise why not.
struct DeletableCheck {
    std::optional<QString> canonical;
    QString refusal;
};
DeletableCheck checkDeletable(const QString& path, const QString& home);

/// Deletes the folder or file at `path` with everything in it after `checkDeletable` passed (symbolic
/// links inside are removed, never followed). Nothing at `path` counts as done. Empty on success, else why not.
std::optional<QString> deleteInsideHome(const QString& path, const QString& home);

} // namespace pindrel
