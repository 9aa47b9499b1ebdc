#include "client/core/SocketTransport.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineSocket.h"
#include "client/core/Escape.h"
#include "platform/process/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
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
#include <vector>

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

using enginesocket::bootSeconds;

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
    [[noreturn]] void unreachable(std::string why) const { enginesocket::unreachable(path_, std::move(why)); }
    [[noreturn]] void timedOut() const { enginesocket::timedOut(timeoutSeconds_); }
    [[noreturn]] void tooLarge() const { enginesocket::tooLarge(maxReplyBytes_); }
    void checkStop() const
    {
        if (stop_.stop_requested())
            unreachable("the connection was cancelled");
    }
    void checkDeadline() const
    {
        checkStop();
        if (bootSeconds() >= deadline_)
            timedOut();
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
    const sockaddr_un address = enginesocket::address(path_);
    socket_ = Fd(enginesocket::openSocket(path_));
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

    enginesocket::checkPeer(socket_.get(), path_);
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

// Gathers a reply: the head, no longer than a head may be, until its blank line, then the body. Each read
// lands in a small buffer that stays in the cache and is appended to storage reserved ahead (never
// zero-filled). The body grows in blocks of bounded size, so no step between two deadline checks copies or touches more than
// one block, however much the sender declares or streams; a body that outgrows its first block is joined
// once at the end, with the deadline checked between blocks.
class ReplyReader {
public:
    /// The largest block of body storage reserved at once.
    static constexpr std::size_t kLargestBlock = std::size_t{64} << 20;

    explicit ReplyReader(std::size_t ceiling) : ceiling_(ceiling), piece_(std::make_unique_for_overwrite<char[]>(kPiece)) {}

    /// Where the next read goes and how many bytes it may take.
    std::pair<char*, std::size_t> room()
    {
        // One byte past the ceiling is enough to know the reply is too large.
        const std::size_t left = ceiling_ + 1 - total();
        return {piece_.get(), std::min(kPiece, left)};
    }

    /// Takes `n` bytes just read into `room()`; false once the reply is above the ceiling. Throws like
    /// `RawResponse::parse` once the head is longer than a head may be.
    bool commit(std::size_t n)
    {
        if (inBody_) {
            append(piece_.get(), n);
            return total() <= ceiling_;
        }
        const std::size_t from = head_.size() < 3 ? 0 : head_.size() - 3;
        head_.append(piece_.get(), n);
        const auto end = head_.find("\r\n\r\n", from);
        // The parse refuses a head this long: nothing more is read for it.
        if (end == std::string::npos ? head_.size() >= RawResponse::kMaxHeadBytes : end + 4 > RawResponse::kMaxHeadBytes)
            RawResponse::parse(head_);
        if (end != std::string::npos)
            startBody(end + 4);
        return total() <= ceiling_;
    }

    bool empty() const { return total() == 0; }

    /// Parses what arrived, calling `between` between the blocks it joins; throws like `RawResponse::parse`
    /// and lets what `between` throws pass.
    template <typename Check>
    RawResponse parse(Check between)
    {
        if (!inBody_)
            return RawResponse::parse(head_);
        inBody_ = false;
        std::string body;
        if (blocks_.size() == 1) {
            body = std::move(blocks_.front());
        } else {
            body.reserve(bodyBytes_ + RawResponse::kBodyPadding);
            for (std::string& block : blocks_) {
                between();
                body.append(block);
                std::string().swap(block);
            }
        }
        blocks_.clear();
        bodyBytes_ = 0;
        return RawResponse::parse(head_, std::move(body));
    }

private:
    // Small enough to stay in the cache between the read and the copy.
    static constexpr std::size_t kPiece = std::size_t{256} << 10;

    std::size_t total() const { return head_.size() + bodyBytes_; }

    // Room for `bytes` of body and the padding the JSON reader wants after it.
    void newBlock(std::size_t bytes)
    {
        blocks_.emplace_back().reserve(bytes + RawResponse::kBodyPadding);
    }

    void append(const char* data, std::size_t n)
    {
        bodyBytes_ += n;
        while (n > 0) {
            std::string& block = blocks_.back();
            const std::size_t free = block.capacity() - RawResponse::kBodyPadding - block.size();
            if (free == 0) {
                // Each block as large as the body so far: one join at the end, whatever the length.
                newBlock(std::clamp(bodyBytes_, kReadPiece, kLargestBlock));
                continue;
            }
            const std::size_t take = std::min(free, n);
            block.append(data, take);
            data += take;
            n -= take;
        }
    }

    void startBody(std::size_t headEnd)
    {
        // A declared length sizes the first block, trusted only up to one block: the end of the stream
        // still ends the read and the parse judges the header.
        const std::size_t extra = head_.size() - headEnd;
        const std::size_t expected = declaredLength(std::string_view(head_).substr(0, headEnd)).value_or(kReadPiece);
        // The read that sees the end of the stream needs no room: it returns nothing.
        newBlock(std::clamp(expected, std::max<std::size_t>(extra, 1), std::max(extra, kLargestBlock)));
        inBody_ = true;
        append(head_.data() + headEnd, extra);
        head_.resize(headEnd);
    }

    std::size_t ceiling_;
    // The reply so far until its blank line is found, then the head.
    std::string head_;
    bool inBody_ = false;
    std::unique_ptr<char[]> piece_;
    // The body so far, in order; each block keeps room for the padding after its bytes.
    std::vector<std::string> blocks_;
    std::size_t bodyBytes_ = 0;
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
        checkDeadline();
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
            return reader.parse([this] { checkDeadline(); });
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
            return reader.parse([this] { checkDeadline(); });
        } catch (const DaemonException&) {
            unreachable(platform::systemErrorText(error));
        }
    }
}

RawResponse Exchange::run(const RawRequest& request)
{
    if (!request.isSafeRequestLine())
        throw EncodingError("the request line held a space or control character, so the request was not sent");
    enginesocket::checkPath(path_);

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
