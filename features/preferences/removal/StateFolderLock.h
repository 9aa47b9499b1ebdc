#pragma once
// The engine holds a lock on its state folder for its whole life. Removal takes that lock itself before it
// deletes the folder: then no engine is using it, and none can start on it while it is deleted.

#include <QString>

namespace pindrel {

class StateFolderLock {
public:
    /// The lock file the engine keeps in its state folder.
    static constexpr const char* kFileName = "engine-state.lock";

    StateFolderLock() = default;
    ~StateFolderLock();
    StateFolderLock(StateFolderLock&& other) noexcept : fd_(other.fd_), free_(other.free_) { other.fd_ = -1; }
    StateFolderLock& operator=(StateFolderLock&& other) noexcept;
    StateFolderLock(const StateFolderLock&) = delete;
    StateFolderLock& operator=(const StateFolderLock&) = delete;

    /// Tries once, without waiting: free when this took the lock or the folder has no lock file.
    static StateFolderLock tryTake(const QString& stateFolder);
    /// No engine holds the folder: it may be deleted.
    bool free() const { return free_; }

private:
    int fd_ = -1;
    bool free_ = false;
};

} // namespace pindrel
