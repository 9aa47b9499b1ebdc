/*
 * Takes an exclusive flock on a state folder's lock file and holds it while the returned object
 * lives, since closing the descriptor releases it. A move hands the descriptor over and leaves -1
 * behind, so it is closed once.
 */
#include "features/preferences/removal/StateFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pindrel {

StateFolderLock::~StateFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

StateFolderLock& StateFolderLock::operator=(StateFolderLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        free_ = other.free_;
        other.fd_ = -1;
    }
    return *this;
}

StateFolderLock StateFolderLock::tryTake(const QString& stateFolder)
{
    StateFolderLock lock;
    const QByteArray path = (stateFolder + QLatin1Char('/') + QLatin1String(kFileName)).toLocal8Bit();
    // Never created here: a folder without the file has no engine on it.
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // A missing file or folder is free with no lock held; another error, such as EACCES,
        // leaves it not free.
        lock.free_ = errno == ENOENT || errno == ENOTDIR;
        return lock;
    }
    int taken = -1;
    do {
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    lock.free_ = true;
    return lock;
}

} // namespace pindrel
