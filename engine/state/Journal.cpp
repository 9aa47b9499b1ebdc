/*
 * Keeps an append-only file behind one descriptor, whose offset and size_ both stand at the end of
 * the last whole entry. The file starts with a line of fixed text and an id; each entry follows as
 * a line with its length and checksum, its bytes and a newline. Appending needs an open() that
 * found a journal with the right id, or a successful start(). Failures come back as text from
 * start() and append(), and as exceptions from open().
 */
#include "engine/state/Journal.h"

#include "engine/state/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

constexpr const char* kMagic = "pindrel-state-journal 1 ";

std::string reason() { return std::strerror(errno); }

// FNV-1a: enough to tell an entry written whole from one cut short or left half on disk.
std::uint64_t checksum(const char* data, std::size_t size)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the sum depend
        // on the platform's char.
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// The entry abc becomes 23 bytes: "3 ", sixteen hexadecimal digits, a newline, abc and a newline.
// Because the length is given, an entry may itself contain newlines.
std::string frame(const std::string& entry)
{
    char header[64];
    std::snprintf(header, sizeof header, "%zu %016llx\n", entry.size(),
                  static_cast<unsigned long long>(checksum(entry.data(), entry.size())));
    std::string out = header;
    out.reserve(out.size() + entry.size() + 1);
    out += entry;
    out += '\n';
    return out;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// A rename lasts through a power loss only once the folder is synced too. This is best effort: a
// failure here is not reported.
void syncFolder(const std::string& path)
{
    if (const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string readAll(int fd, const std::string& path)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error("the state journal " + path + " could not be read: " + reason());
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

Journal::Journal(std::string path) : path_(std::move(path)) {}

Journal::~Journal() { close(); }

void Journal::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

std::vector<std::string> Journal::open(const std::string& id)
{
    close();
    // With O_NOFOLLOW a symbolic link at this path is refused, which ends in the exception below
    // and not in an empty result.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        throw std::runtime_error("the state journal " + path_ + " could not be opened: " + reason());
    }
    std::string bytes;
    try {
        bytes = readAll(fd, path_);
    } catch (...) {
        ::close(fd);
        throw;
    }
    const std::string header = kMagic + id + "\n";
    if (id.empty() || bytes.compare(0, header.size(), header) != 0) {
        ::close(fd);
        return {};
    }

    std::vector<std::string> entries;
    std::size_t at = header.size();
    for (;;) {
        const std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string::npos)
            break;
        unsigned long long length = 0;
        unsigned long long sum = 0;
        char tail = 0;
        const std::string line = bytes.substr(at, lineEnd - at);
        // The extra %c matches only if something follows the two numbers, which makes the count 3
        // and the line invalid.
        if (std::sscanf(line.c_str(), "%llu %llx%c", &length, &sum, &tail) != 2)
            break;
        const std::size_t body = lineEnd + 1;
        // The length is compared with the remaining bytes first, so the subtraction after it
        // cannot wrap. With 10 bytes left, a length of 10 passes that test but leaves no room for
        // the closing newline, and reading stops.
        if (length > bytes.size() - body || bytes.size() - body - length < 1 || bytes[body + length] != '\n')
            break;
        if (checksum(bytes.data() + body, length) != sum)
            break;
        entries.push_back(bytes.substr(body, length));
        at = body + length + 1;
    }
    // What follows the last whole entry was cut short by a crash: it goes, so that appends follow
    // whole entries.
    if (at < bytes.size() && (::ftruncate(fd, static_cast<off_t>(at)) != 0 || ::fsync(fd) != 0)) {
        // Saved before close, which may overwrite errno.
        const std::string why = reason();
        ::close(fd);
        throw std::runtime_error("the state journal " + path_ + " could not be cut back to its last whole entry: " + why);
    }
    // Reading left the offset at the old end of the file; writing there after a cut would leave a
    // gap of zero bytes.
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) {
        const std::string why = reason();
        ::close(fd);
        throw std::runtime_error("the state journal " + path_ + " could not be opened: " + why);
    }
    fd_ = fd;
    size_ = at;
    return entries;
}

std::optional<std::string> Journal::start(const std::string& id)
{
    // Closed first, so after a failed start appends are refused until a later start or open
    // succeeds.
    close();
    std::string temporary = path_ + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // owner-only
    if (fd < 0)
        return reason();
    const std::string header = kMagic + id + "\n";
    // The header is on disk before the rename, so the path holds either the old journal or a
    // complete new one. The descriptor follows the file through the rename and is kept for
    // appends.
    if (!writeAll(fd, header) || ::fsync(fd) != 0 || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        const std::string why = reason();
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    }
    syncFolder(path_);
    fd_ = fd;
    size_ = header.size();
    return std::nullopt;
}

std::optional<std::string> Journal::append(const std::string& entry)
{
    if (fd_ < 0)
        return std::string("the journal is not open");
    const std::string bytes = frame(entry);
    if (writeAll(fd_, bytes) && ::fdatasync(fd_) == 0) {
        // The size grows only after the sync, so on failure it still marks where to cut back to.
        size_ += bytes.size();
        return std::nullopt;
    }
    const std::string why = reason();
    // Cut back what part of the entry got in; when even that fails, appends stop and the next save
    // writes the state file, which a torn journal cannot follow.
    if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0 || ::lseek(fd_, static_cast<off_t>(size_), SEEK_SET) < 0
        || ::fsync(fd_) != 0)
        close();
    return why;
}

} // namespace pindrel::engine
