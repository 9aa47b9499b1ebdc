/*
 * Opens the engine's log files for appending and later reads back what was added to the error log.
 * childLogs and errorLogFromNow both record a start offset, and writtenSinceStart seeks to it, so
 * the output of earlier runs is left out. The offset has to be taken before the engine writes, or
 * its first lines are missed. engineSaid and summarise then pick from that text the sentence to
 * report.
 */
#include "client/supervisor/ChildLogs.h"

#include "client/supervisor/DaemonSupervisor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <cerrno>
#include <vector>

namespace pindrel {
namespace {

// Creates the folder and any missing parents, owner-only; failures are left for the open to show.
void makeFolder(const std::string& folder)
{
    std::string path;
    std::size_t from = 0;
    // Creates one prefix per round, parents first: "/a/b" gives "", "/a" and "/a/b", and the empty
    // one before the leading slash is skipped. A folder that exists already just makes mkdir fail,
    // which is ignored.
    while (from <= folder.size()) {
        const std::size_t slash = folder.find('/', from);
        const std::size_t end = slash == std::string::npos ? folder.size() : slash;
        path = folder.substr(0, end);
        if (!path.empty())
            ::mkdir(path.c_str(), 0700);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
}

struct Appended {
    LogHandle handle;
    std::uint64_t start = 0;
    bool opened = false;
};

Appended append(const std::string& path)
{
    Appended result;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // The child still gets a descriptor to write to, while opened stays false so that its
        // words are not looked for in the file.
        result.handle = LogHandle(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        return result;
    }
    // O_APPEND puts each write at the end whatever the offset is; this seek only measures the
    // current length.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    result.start = end < 0 ? 0 : std::uint64_t(end);
    result.handle = LogHandle(fd);
    result.opened = true;
    return result;
}

} // namespace

LogHandle::~LogHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

LogHandle& LogHandle::operator=(LogHandle&& other) noexcept
{
    // Without this test a self-move would close the descriptor and then lose it.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        // The source gives up ownership, or its destructor would close the same descriptor again.
        other.fd_ = -1;
    }
    return *this;
}

ChildLogs childLogs(const std::string& logsFolder)
{
    makeFolder(logsFolder);
    ChildLogs logs;
    logs.stderrPath = logsFolder + "/engine.err.log";
    Appended err = append(logs.stderrPath);
    Appended out = append(logsFolder + "/engine.log");
    logs.stderrHandle = std::move(err.handle);
    logs.stderrStart = err.start;
    logs.stderrOpened = err.opened;
    logs.stdoutHandle = std::move(out.handle);
    return logs;
}

ChildLogs errorLogFromNow(const std::string& logsFolder)
{
    ChildLogs logs;
    logs.stderrPath = logsFolder + "/engine.err.log";
    struct stat info {};
    // A file that does not exist yet counts as length 0, so everything written to it later is
    // read.
    logs.stderrStart = ::stat(logs.stderrPath.c_str(), &info) == 0 ? std::uint64_t(info.st_size) : 0;
    // Set although no handle is held: writtenSinceStart returns empty text without looking when
    // this is false.
    logs.stderrOpened = true;
    return logs;
}

std::string ChildLogs::writtenSinceStart() const
{
    if (!stderrOpened)
        return {};
    const int fd = ::open(stderrPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "It exited, and its log at " + stderrPath + " could not be read.";
    ::lseek(fd, off_t(stderrStart), SEEK_SET);
    std::string bytes;
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            bytes.append(buffer.data(), std::size_t(n));
            continue;
        }
        // An interrupted read is repeated. Any other error drops the partial text, and 0 bytes
        // mean the end of the file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            bytes.clear();
        break;
    }
    ::close(fd);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

namespace {

std::string_view trim(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return std::string_view();
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The views point into the given text, which must outlive them.
std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t feed = text.find('\n', from);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        if (end > from)
            lines.push_back(trim(text.substr(from, end - from)));
        if (feed == std::string_view::npos)
            break;
        from = feed + 1;
    }
    return lines;
}

constexpr std::string_view kEnginePrefix = "pindreld:";

} // namespace

std::optional<std::string> DaemonSupervisor::engineSaid(std::string_view text, std::string_view containing)
{
    const auto lines = nonEmptyLines(text);
    // Searches from the end, so the latest matching line wins: "pindreld: socket in use" gives
    // "socket in use". An empty search text is found in every line, which leaves the prefix as the
    // only test.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->starts_with(kEnginePrefix) && line->find(containing) != std::string_view::npos)
            return std::string(trim(line->substr(kEnginePrefix.size())));
    }
    return std::nullopt;
}

std::string DaemonSupervisor::summarise(std::string_view text)
{
    // A line the engine marked as its own is preferred even when unmarked output follows it.
    if (auto said = engineSaid(text))
        return *said;
    const auto lines = nonEmptyLines(text);
    if (!lines.empty() && !lines.back().empty())
        return std::string(lines.back());
    return "The sync engine exited immediately without saying why.";
}

} // namespace pindrel
