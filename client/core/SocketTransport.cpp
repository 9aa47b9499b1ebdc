#include "client/core/SocketTransport.h"

#include "client/core/DaemonError.h"
#include "client/core/Escape.h"
#include "platform/process/BootClock.h"
#include "platform/process/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <algorithm>
#include <string>
#include <utility>

namespace pindrel {
namespace {

constexpr std::size_t kReadPiece = 1 << 20;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// "1 GiB" for whole binary units, else the byte count.
std::string sizeText(std::size_t bytes)
{
    if (bytes >= (1u << 30) && bytes % (1u << 30) == 0)
        return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// The time-out runs on the continuous clock: it keeps counting while the machine sleeps.
double bootSeconds()
{
    return std::chrono::duration<double>(platform::BootClock::now().time_since_epoch()).count();
}

// The user id of this process, asked once.
uid_t ownUid()
{
    static const uid_t uid = ::getuid();
    return uid;
}

// A stop request shuts the socket down, which wakes a wait on it at once. The callback ends before the
// socket is closed: a stop_callback's destructor waits for a callback that is running.
struct ShutDown {
    int fd;
    void operator()() const noexcept { ::shutdown(fd, SHUT_RDWR); }
};

class Exchange {
public:
    Exchange(const SocketTransport& transport, std::stop_token stop)
        : path_(transport.path()), stop_(std::move(stop)), timeoutSeconds_(transport.timeout().count()),
          deadline_(bootSeconds() + timeoutSeconds_), maxReplyBytes_(transport.maxReplyBytes())
    {
    }

    RawResponse run(const RawRequest& request);

private:
    [[noreturn]] void unreachable(std::string why) const
    {
        throw DaemonException(DaemonError::unreachable(path_, std::move(why)));
    }
    [[noreturn]] void timedOut() const
    {
        const double whole = std::isfinite(timeoutSeconds_) ? std::trunc(timeoutSeconds_) : 0.0;
        throw DaemonException(DaemonError::timedOut(whole));
    }
    [[noreturn]] void tooLarge() const
    {
        throw DaemonException(DaemonError::malformedResponse("the response was larger than " + sizeText(maxReplyBytes_)));
    }
    void checkStop() const
    {
        if (stop_.stop_requested())
            unreachable("the connection was cancelled");
    }
    // Waits until the socket is ready for `events`, the time-out passes or a stop is asked for; returns
    // what the socket is ready for.
    short wait(short events)
    {
        for (;;) {
            checkStop();
            const double left = deadline_ - bootSeconds();
            if (left <= 0)
                timedOut();
            pollfd fd{socket_.get(), events, 0};
            const int millis = static_cast<int>(std::min(std::ceil(left * 1000.0), 60000.0));
            const int n = ::poll(&fd, 1, millis);
            if (n < 0 && errno != EINTR)
                unreachable(platform::systemErrorText(errno));
            if (n > 0 && fd.revents)
                return fd.revents;
        }
    }
    void connect();
    RawResponse exchange(const std::string& bytes);

    std::string path_;
    std::stop_token stop_;
    double timeoutSeconds_;
    double deadline_;
    std::size_t maxReplyBytes_;
    Fd socket_;
    // Declared after the socket, so it ends first.
    std::optional<std::stop_callback<ShutDown>> onStop_;
};

void Exchange::connect()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path_.size() >= sizeof address.sun_path)
        unreachable("the socket path is too long");
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);

    socket_ = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket_.get() < 0)
        unreachable(platform::systemErrorText(errno));
    if (stop_.stop_possible())
        onStop_.emplace(stop_, ShutDown{socket_.get()});
    for (;;) {
        if (::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            // A full backlog: wait a moment (bounded by the time-out and the stop request) and retry.
            checkStop();
            if (deadline_ - bootSeconds() <= 0)
                timedOut();
            ::poll(nullptr, 0, 5);
            continue;
        }
        unreachable(platform::systemErrorText(errno));
    }

    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(socket_.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ownUid())
        unreachable("the control socket is not owned by this user");
}

// The Content-Length a head declares, used only to size the body's buffer; the end of the stream still
// ends the read and the parse judges the header.
std::optional<std::size_t> declaredLength(std::string_view head)
{
    constexpr std::string_view name = "\r\ncontent-length:";
    for (std::size_t at = head.find("\r\n"); at != std::string_view::npos; at = head.find("\r\n", at + 2)) {
        if (head.size() - at < name.size())
            return std::nullopt;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            const char c = head[at + i];
            same = (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) == name[i];
        }
        if (!same)
            continue;
        std::string_view value = head.substr(at + name.size());
        value = value.substr(0, value.find("\r\n"));
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (ec != std::errc())
            return std::nullopt;
        return length;
    }
    return std::nullopt;
}

// Gathers a reply: the head in a small buffer until its blank line, then the body straight into the
// string the reply keeps, so a large body is written once and never copied.
class ReplyReader {
public:
    explicit ReplyReader(std::size_t ceiling) : ceiling_(ceiling) {}

    /// Where the next read goes and how many bytes it may take.
    std::pair<char*, std::size_t> room()
    {
        // One byte past the ceiling is enough to know the reply is too large.
        const std::size_t left = ceiling_ + 1 - total();
        if (!inBody_) {
            if (head_.size() == headUsed_)
                head_.resize(std::max<std::size_t>(4096, head_.size() * 2));
            return {head_.data() + headUsed_, std::min({kReadPiece, head_.size() - headUsed_, left})};
        }
        if (body_.size() == used_)
            body_.resize(std::max(body_.size() * 2, used_ + kReadPiece));
        return {body_.data() + used_, std::min({kReadPiece, body_.size() - used_, left})};
    }

    /// Takes `n` bytes just read into `room()`; false once the reply is above the ceiling.
    bool commit(std::size_t n)
    {
        if (inBody_) {
            used_ += n;
        } else {
            const std::size_t from = headUsed_ < 3 ? 0 : headUsed_ - 3;
            headUsed_ += n;
            const auto end = std::string_view(head_.data(), headUsed_).find("\r\n\r\n", from);
            if (end != std::string_view::npos)
                startBody(end + 4);
        }
        return total() <= ceiling_;
    }

    bool empty() const { return total() == 0; }

    /// Parses what arrived; throws like `RawResponse::parse`.
    RawResponse parse()
    {
        if (!inBody_)
            return RawResponse::parse(std::string_view(head_.data(), headUsed_));
        body_.resize(used_);
        inBody_ = false;
        used_ = 0;
        return RawResponse::parse(head_, std::move(body_));
    }

private:
    std::size_t total() const { return headUsed_ + used_; }

    void startBody(std::size_t headEnd)
    {
        // Room for the whole declared body, its padding and the read that sees the end of the stream;
        // a declared length is trusted for sizing only up to a bound.
        constexpr std::size_t kTrustedLength = std::size_t{64} << 20;
        const std::size_t extra = headUsed_ - headEnd;
        const std::size_t expected = std::min(declaredLength(std::string_view(head_).substr(0, headEnd)).value_or(kReadPiece), kTrustedLength);
        body_.resize(std::max(expected, extra) + RawResponse::kBodyPadding + 1);
        std::memcpy(body_.data(), head_.data() + headEnd, extra);
        used_ = extra;
        head_.resize(headEnd);
        headUsed_ = headEnd;
        inBody_ = true;
    }

    std::size_t ceiling_;
    // Bytes [0, headUsed_) of head_ are the reply so far until its blank line is found, then the head.
    std::string head_;
    std::size_t headUsed_ = 0;
    bool inBody_ = false;
    // Bytes [0, used_) of body_ are the body so far; the rest is room for reads.
    std::string body_;
    std::size_t used_ = 0;
};

RawResponse Exchange::exchange(const std::string& bytes)
{
    ReplyReader reader(maxReplyBytes_);
    std::size_t written = 0;
    bool writing = true;
    // The engine answers only after the whole request: the first read waits for it instead of finding
    // nothing.
    bool readable = false;
    for (;;) {
        checkStop();
        if (bootSeconds() >= deadline_)
            timedOut();
        if (writing) {
            const ssize_t n = ::send(socket_.get(), bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                writing = written < bytes.size();
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                writing = false; // a failed write is not the exchange's failure: the reader decides
            }
        }
        if (!readable) {
            readable = (wait(static_cast<short>(POLLIN | (writing ? POLLOUT : 0))) & ~POLLOUT) != 0;
            continue;
        }
        const auto [into, room] = reader.room();
        const ssize_t n = ::recv(socket_.get(), into, room, 0);
        if (n > 0) {
            if (!reader.commit(static_cast<std::size_t>(n)))
                tooLarge();
            continue;
        }
        // A stop shuts the socket down, which also ends the stream.
        checkStop();
        if (n == 0) {
            if (reader.empty())
                unreachable("the sync engine closed the connection without responding");
            return reader.parse();
        }
        if (errno == EAGAIN) {
            readable = false;
            continue;
        }
        if (errno == EINTR)
            continue;
        const int error = errno;
        // A reset after a complete reply: keep the reply.
        try {
            return reader.parse();
        } catch (const DaemonException&) {
            unreachable(platform::systemErrorText(error));
        }
    }
}

RawResponse Exchange::run(const RawRequest& request)
{
    if (!request.isSafeRequestLine())
        throw EncodingError("the request line held a space or control character, so the request was not sent");
    struct stat info{};
    if (::lstat(path_.c_str(), &info) != 0)
        unreachable("the control socket does not exist");
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ownUid())
        unreachable("the control socket is not owned by this user");

    connect();
    return exchange(request.encoded());
}

} // namespace

RawResponse SocketTransport::send(const RawRequest& request, std::stop_token stop) const
{
    Exchange exchange(*this, std::move(stop));
    return exchange.run(request);
}

} // namespace pindrel
