/*
 * Keeps one state file in a folder: readies the folder, reads the file whole, replaces it through
 * a temporary file, or renames it out of the way together with its journal. All paths derive from
 * the folder given at construction, and prepare comes first because write needs the folder to
 * exist. The only state that changes afterwards is the lock descriptor, which prepare takes and
 * the destructor gives up. A missing file is a normal result of read, other read failures throw,
 * and the remaining methods return the problem as a value.
 */
#include "engine/state/StateFile.h"

#include "engine/state/WriteAll.h"

#include <QDir>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

constexpr const char* kFileName = "engine-state.json";
constexpr const char* kJournalName = "engine-state.journal";

std::string reason() { return std::strerror(errno); }

// A temporary file of a save: the state file's or the journal's name, a dot and six letters or
// digits (mkstemp's and QSaveFile's pattern alike).
bool isTemporaryOf(const std::string& name, const char* of)
{
    // With the state file's name the prefix is 18 characters, so only names of 24 can match:
    // engine-state.json.aB3xY9 does, while engine-state.json.lock has four characters after the
    // dot and stays.
    const std::string prefix = std::string(of) + ".";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool isTemporary(const std::string& name) { return isTemporaryOf(name, kFileName) || isTemporaryOf(name, kJournalName); }

} // namespace

StateFile::StateFile(std::string folder) : folder_(std::move(folder)) {}

StateFile::~StateFile()
{
    // Closing the descriptor releases the flock; the lock file itself stays in the folder.
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

std::string StateFile::path() const { return folder_ + "/" + kFileName; }

std::string StateFile::journalPath() const { return folder_ + "/" + kJournalName; }

std::optional<std::string> StateFile::prepare()
{
    if (folder_.empty() || folder_.front() != '/')
        return "the state folder " + folder_ + " is not an absolute path";
    if (!QDir().mkpath(QString::fromStdString(folder_)))
        return "the state folder " + folder_ + " could not be created";
    struct stat info {};
    // Only a folder this user owns is narrowed, and only when group or others have access: 0755
    // becomes 0700.
    if (::stat(folder_.c_str(), &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0)
        ::chmod(folder_.c_str(), info.st_mode & 0700);

    // Only the engine holding the folder's lock may call a temporary file stale: another one may be
    // writing it right now.
    if (lockFd_ < 0) {
        const std::string lockPath = path() + ".lock";
        lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Does not wait for another holder. Without the lock the cleanup below is skipped, prepare
        // still succeeds, and a later call tries again.
        if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd_);
            lockFd_ = -1;
        }
    }
    if (lockFd_ >= 0) {
        if (DIR* dir = ::opendir(folder_.c_str())) {
            while (const dirent* e = ::readdir(dir))
                if (isTemporary(e->d_name))
                    ::unlinkat(::dirfd(dir), e->d_name, 0);
            ::closedir(dir);
        }
    }
    return std::nullopt;
}

std::optional<std::string> StateFile::read() const
{
    const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as none yet; an existing empty file comes back as an empty
        // string.
        if (errno == ENOENT)
            return std::nullopt;
        throw std::runtime_error("the state file " + path() + " could not be read: " + reason());
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Taken before the close, which may overwrite errno.
            const std::string why = reason();
            ::close(fd);
            throw std::runtime_error("the state file " + path() + " could not be read: " + why);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> StateFile::write(const std::string& bytes) const
{
    // In the same folder as the target, so the rename stays within one file system; mkostemp fills
    // in the six X in place.
    std::string temporary = path() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // owner-only
    if (fd < 0)
        return reason();
    // Synced before the rename, so the final name never refers to contents that are not yet on
    // disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        // If writing or syncing failed, that earlier error is reported; otherwise the close failed
        // and errno is its own.
        const std::string why = written ? reason() : std::strerror(writeError);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), path().c_str()) != 0) {
        const std::string why = reason();
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself lasts once the folder is on disk.
    if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

StateFile::MovedAside StateFile::moveAside(const std::string& stamp) const
{
    const std::string aside = path() + ".unreadable-" + stamp;
    if (::rename(path().c_str(), aside.c_str()) != 0)
        return {std::nullopt, reason(), std::nullopt};
    std::optional<std::string> journal = journalPath() + ".unreadable-" + stamp;
    // The state file has already moved, so a journal that is absent or cannot be renamed is just
    // left out of the result.
    if (::rename(journalPath().c_str(), journal->c_str()) != 0)
        journal.reset();
    return {aside, {}, journal};
}

} // namespace pindrel::engine
