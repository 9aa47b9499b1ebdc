/*
 * Writes a set of files in two phases: add writes and syncs each one under a temporary name in its
 * target's folder, and commit renames them in the order they were added. The pending list links
 * the two, holding the temporaries the object still owns, and the destructor unlinks whatever is
 * left in it. Without a commit nothing appears under the final names.
 */
#include "engine/exports/WholeFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace fs = std::filesystem;
namespace {

// Room in a file name for the temporary's dot and suffix.
constexpr std::size_t kNameRoom = 255 - 8;

// A hidden name beside the file: a leftover of a crash is not taken for an export.
std::string temporaryTemplate(const fs::path& path)
{
    std::string name = path.filename().string();
    if (name.size() > kNameRoom) {
        name.resize(kNameRoom);
        // The cut may fall inside a UTF-8 character. Trailing continuation bytes go first, then
        // the lead byte before them, so the last non-ASCII character is dropped even if it was
        // whole.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xc0) == 0x80)
            name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0)
            name.pop_back();
    }
    return (path.parent_path() / ("." + name + ".XXXXXX")).string();
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

WholeFiles::~WholeFiles()
{
    for (const auto& p : pending_)
        ::unlink(p.temporary.c_str());
}

std::optional<std::string> WholeFiles::add(const fs::path& path, std::string_view bytes)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return path.string() + " is a symbolic link; it was not followed.";
        if (!S_ISREG(info.st_mode))
            return path.string() + ": not a regular file";
    }
    std::string temporary = temporaryTemplate(path);
    // Fills in the X's inside the string itself, so from here on it holds the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return path.string() + ": " + std::strerror(errno);
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return std::optional<std::string>(path.string() + ": " + std::strerror(err));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes no bytes would repeat forever, so it is reported as a full disk.
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // On disk before it takes the name: a crash never leaves an empty file under it.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return path.string() + ": " + std::strerror(err);
    }
    pending_.push_back({temporary, path});
    return std::nullopt;
}

std::optional<std::string> WholeFiles::commit()
{
    // A rename is durable only once its folder is synced; the set syncs each folder once.
    std::set<fs::path> folders;
    std::optional<std::string> problem;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (::rename(it->temporary.c_str(), it->path.c_str()) != 0) {
            problem = it->path.string() + ": " + std::strerror(errno);
            // Files already renamed keep their new names; this one and those after it stay pending
            // for the destructor.
            break;
        }
        folders.insert(it->path.parent_path());
        it = pending_.erase(it);
    }
    for (const auto& folder : folders)
        syncFolder(folder);
    return problem;
}

} // namespace pindrel::engine
