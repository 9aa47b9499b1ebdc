#include "client/core/SocketTransport.h"

#include "client/core/DaemonError.h"
#include "client/core/Escape.h"
#include "platform/process/BootClock.h"
#include "platform/process/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <algorithm>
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

// The time-out runs on the continuous clock: it keeps counting while the machine sleeps.
double bootSeconds()
{
    return std::chrono::duration<double>(platform::BootClock::now().time_since_epoch()).count();
}

// Wakes the poll loop when the caller asks to stop.
class StopSignal {
public:
    explicit StopSignal(const std::stop_token& stop)
        : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          callback_(stop, [this] {
              std::lock_guard lock(mutex_);
              if (fd_.get() >= 0) {
                  const std::uint64_t one = 1;
                  [[maybe_unused]] auto n = ::write(fd_.get(), &one, sizeof one);
              }
          })
    {
    }
    ~StopSignal()
    {
        std::lock_guard lock(mutex_);
        fd_.reset();
    }
    int fd() const { return fd_.get(); }

private:
    std::mutex mutex_;
    Fd fd_;
    std::stop_callback<std::function<void()>> callback_;
};

class Exchange {
public:
    Exchange(const SocketTransport& transport, std::stop_token stop)
        : path_(transport.path()), stop_(std::move(stop)), signal_(stop_),
          timeoutSeconds_(transport.timeout().count()), deadline_(bootSeconds() + timeoutSeconds_)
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
    void checkStop() const
    {
        if (stop_.stop_requested())
            unreachable("the connection was cancelled");
    }
    // Waits until the socket is ready for `events`, the time-out passes or a stop is asked for.
    void wait(short events)
    {
        for (;;) {
            checkStop();
            const double left = deadline_ - bootSeconds();
            if (left <= 0)
                timedOut();
            pollfd fds[2] = {{socket_.get(), events, 0}, {signal_.fd(), POLLIN, 0}};
            const int millis = static_cast<int>(std::min(std::ceil(left * 1000.0), 60000.0));
            const int n = ::poll(fds, signal_.fd() >= 0 ? 2 : 1, millis);
            if (n < 0 && errno != EINTR)
                unreachable(platform::systemErrorText(errno));
            if (n > 0 && fds[0].revents)
                return;
        }
    }
    void connect();
    RawResponse exchange(const std::string& bytes);

    std::string path_;
    std::stop_token stop_;
    StopSignal signal_;
    double timeoutSeconds_;
    double deadline_;
    Fd socket_;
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
            pollfd pfd{signal_.fd(), POLLIN, 0};
            ::poll(&pfd, signal_.fd() >= 0 ? 1 : 0, 5);
            continue;
        }
        unreachable(platform::systemErrorText(errno));
    }

    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(socket_.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid())
        unreachable("the control socket is not owned by this user");
}

// A growable byte buffer that is not zero-filled before each read (a reply can be many megabytes).
class ReadBuffer {
public:
    char* reserveTail(std::size_t n)
    {
        if (capacity_ - size_ < n) {
            const std::size_t capacity = std::max(capacity_ * 2, size_ + n);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            if (size_)
                std::memcpy(grown.get(), data_.get(), size_);
            data_ = std::move(grown);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void commit(std::size_t n) { size_ += n; }
    std::string_view view() const { return {data_.get(), size_}; }
    bool empty() const { return size_ == 0; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

RawResponse Exchange::exchange(const std::string& bytes)
{
    ReadBuffer buffer;
    std::size_t written = 0;
    bool writing = true;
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
        const ssize_t n = ::recv(socket_.get(), buffer.reserveTail(kReadPiece), kReadPiece, 0);
        if (n > 0) {
            buffer.commit(static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            if (buffer.empty())
                unreachable("the sync engine closed the connection without responding");
            return RawResponse::parse(buffer.view());
        }
        if (errno == EAGAIN) {
            wait(static_cast<short>(POLLIN | (writing ? POLLOUT : 0)));
            continue;
        }
        if (errno == EINTR)
            continue;
        const int error = errno;
        // A reset after a complete reply: keep the reply.
        try {
            return RawResponse::parse(buffer.view());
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
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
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
