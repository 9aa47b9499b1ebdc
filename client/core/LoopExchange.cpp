/*
 * Runs one request and reply with the engine on the calling thread's event loop, without blocking
 * it. start checks and opens the socket, connectSocket leads to connected, and from there
 * writeSome and readSome move bytes whenever the notifiers report readiness, until the peer closes
 * the connection. A step reports failure by throwing, and guarded turns that into a failed
 * outcome. finish and abandon are the two ways to end, and ended_ lets only the first take effect.
 * The object lives on one thread; a stop requested elsewhere is queued to it.
 */
#include "client/core/LoopExchange.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineSocket.h"
#include "client/core/EngineWorkInFlight.h"
#include "client/core/Escape.h"
#include "platform/process/Spawn.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pindrel {
namespace {

using enginesocket::bootSeconds;

// A full listen backlog: try the connect again after this long, bounded by the time-out.
constexpr int kBacklogRetryMillis = 5;
// The first size of the reply buffer, which doubles from there.
constexpr std::size_t kFirstRoom = 4096;

// A child of the owner while it runs, so destroying the owner also ends the exchange and closes
// its socket. Without an owner it still runs, but its result is dropped.
class LoopExchange final : public QObject {
public:
    using Finish = std::function<void(Outcome<RawResponse>)>;

    // Copies what it needs from transport, which need not outlive the call. The deadline counts
    // from here, so connecting, sending and reading share one time-out.
    LoopExchange(QObject* owner, std::stop_token stop, const SocketTransport& transport, RawRequest request,
                 Finish done)
        : QObject(owner), path_(transport.path()), timeoutSeconds_(transport.timeout().count()),
          deadline_(bootSeconds() + timeoutSeconds_),
          maxReplyBytes_(std::min(transport.maxReplyBytes(), kLoopReplyBytes)), stop_(std::move(stop)),
          request_(std::move(request)), done_(std::move(done)), dropResult_(owner == nullptr)
    {
        enginework::countJobStarted();
    }

    ~LoopExchange() override
    {
        // Before anything it may touch goes: a stop callback running on another thread is waited for.
        onStop_.reset();
        closeSocket();
        // True when the owner was destroyed midway. After end() the count is given back by finish
        // or abandon instead.
        if (!counted_)
            enginework::countJobEnded();
    }

    void start()
    {
        if (stop_.stop_possible()) {
            // If a stop was already requested, the callback runs inside this emplace and abandons
            // the exchange before a socket exists.
            onStop_.emplace(stop_, StopCallback{this});
            if (ended_) // stopped already
                return;
        }
        try {
            if (!request_.isSafeRequestLine())
                throw EncodingError("the request line held a space or control character, so the request was not sent");
            enginesocket::checkPath(path_);
            address_ = enginesocket::address(path_);
            socket_ = enginesocket::openSocket(path_);
            // Armed before connecting, so that a connect that stalls or keeps being retried is
            // bounded too.
            deadlineTimer_ = startTimer(millisLeft(), Qt::PreciseTimer);
            connectSocket();
        } catch (...) {
            // Never delivered within the call that starts the exchange.
            QMetaObject::invokeMethod(
                this, [this, error = std::current_exception()] { finish(Outcome<RawResponse>::failure(error)); },
                Qt::QueuedConnection);
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const int id = event->timerId();
        if (id == retryTimer_) {
            // Qt timers repeat until killed. Setting the field to 0 marks the timer as gone, so
            // closeSocket does not kill it again.
            killTimer(std::exchange(retryTimer_, 0));
            guarded([this] { connectSocket(); });
        } else if (id == deadlineTimer_) {
            killTimer(std::exchange(deadlineTimer_, 0));
            guarded([this] {
                // The timer counts no time asleep: only the continuous clock decides.
                checkDeadline();
                // Reached when time is left, as with a 90 second time-out: the first timer runs
                // for the 60 second maximum, the next for the remaining 30.
                deadlineTimer_ = startTimer(millisLeft(), Qt::PreciseTimer);
            });
        }
    }

private:
    // The pointer stays valid because the destructor resets onStop_ first. Other threads only
    // queue the call, since the notifiers and timers have to be handled on the exchange's own
    // thread.
    struct StopCallback {
        LoopExchange* exchange;
        void operator()() const noexcept
        {
            if (QThread::currentThread() == exchange->thread())
                exchange->abandon();
            else
                QMetaObject::invokeMethod(exchange, [e = exchange] { e->abandon(); }, Qt::QueuedConnection);
        }
    };

    int millisLeft() const
    {
        const double left = deadline_ - bootSeconds();
        // Rounding up turns 0.4 ms left into 1 ms rather than a timer of 0 that would fire again
        // at once. The upper bound keeps the cast within int.
        return static_cast<int>(std::clamp(std::ceil(left * 1000.0), 0.0, 60000.0));
    }

    void checkDeadline() const
    {
        if (bootSeconds() >= deadline_)
            enginesocket::timedOut(timeoutSeconds_);
    }

    // Wraps each step that the event loop enters, because an exception must not escape into Qt's
    // event handling.
    template <class Step>
    void guarded(Step step)
    {
        try {
            step();
        } catch (...) {
            finish(Outcome<RawResponse>::failure(std::current_exception()));
        }
    }

    void connectSocket()
    {
        for (;;) {
            if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) == 0)
                break;
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                // Nothing is pending after EAGAIN, so no notifier would report progress; a timer
                // has to start the next attempt.
                retryTimer_ = startTimer(kBacklogRetryMillis, Qt::PreciseTimer);
                return;
            }
            if (errno == EINPROGRESS) {
                connecting_ = true;
                // The socket turns writable once the connect has succeeded or failed, and
                // onWritable then finds out which.
                watchWrites(true);
                return;
            }
            enginesocket::unreachable(path_, platform::systemErrorText(errno));
        }
        connected();
    }

    void connected()
    {
        // Comes before the first byte of the request is sent, so a peer running as another user
        // receives nothing.
        enginesocket::checkPeer(socket_, path_);
        bytes_ = request_.encoded();
        // Reading is watched before writing starts, so a reply or a close that arrives during a
        // long send is still noticed.
        reader_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read, this);
        connect(reader_.get(), &QSocketNotifier::activated, this, [this] { guarded([this] { readSome(); }); });
        writeSome();
    }

    void onWritable()
    {
        if (connecting_) {
            int error = 0;
            // SO_ERROR holds the result of the connect that was in progress; 0 means it succeeded.
            socklen_t length = sizeof error;
            ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0)
                enginesocket::unreachable(path_, platform::systemErrorText(error));
            connecting_ = false;
            watchWrites(false);
            connected();
            return;
        }
        writeSome();
    }

    void writeSome()
    {
        while (written_ < bytes_.size()) {
            // MSG_NOSIGNAL makes a closed peer show up as an error here instead of a SIGPIPE that
            // would end the process. The call may take only part of the data, so written_ keeps
            // the position across calls.
            const ssize_t n = ::send(socket_, bytes_.data() + written_, bytes_.size() - written_, MSG_NOSIGNAL);
            if (n > 0) {
                written_ += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN) {
                watchWrites(true);
                return;
            }
            break; // a failed write is not the exchange's failure: the reader decides
        }
        // A socket with room is writable all the time, so a notifier left enabled would fire
        // without end.
        watchWrites(false);
        std::string().swap(bytes_);
    }

    void watchWrites(bool on)
    {
        if (!on) {
            if (writer_)
                writer_->setEnabled(false);
            return;
        }
        if (!writer_) {
            writer_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Write, this);
            connect(writer_.get(), &QSocketNotifier::activated, this, [this] { guarded([this] { onWritable(); }); });
        }
        writer_->setEnabled(true);
    }

    // Reads what has arrived, without waiting for more.
    void readSome()
    {
        // Bytes that arrive after the deadline do not rescue the call, even if the timer has not
        // fired yet.
        checkDeadline();
        for (;;) {
            // One byte past the ceiling is enough to know the reply is too large.
            if (used_ == reply_.size())
                reply_.resize(std::min(std::max(kFirstRoom, reply_.size() * 2), maxReplyBytes_ + 1));
            const ssize_t n = ::recv(socket_, reply_.data() + used_, reply_.size() - used_, 0);
            if (n > 0) {
                used_ += static_cast<std::size_t>(n);
                if (used_ > maxReplyBytes_)
                    enginesocket::tooLarge(maxReplyBytes_);
                continue;
            }
            if (n == 0) {
                // The peer closing the connection marks the end of the reply; closing it before
                // any byte counts as unreachable.
                if (used_ == 0)
                    enginesocket::unreachable(path_, "the sync engine closed the connection without responding");
                finish(Outcome<RawResponse>::success(RawResponse::parse(std::string_view(reply_.data(), used_))));
                return;
            }
            if (errno == EAGAIN)
                return;
            if (errno == EINTR)
                continue;
            // Saved because parsing may overwrite errno. If what arrived is not a full reply, this
            // error is the one reported.
            const int error = errno;
            // A reset after a complete reply: keep the reply.
            std::optional<RawResponse> reply;
            try {
                reply = RawResponse::parse(std::string_view(reply_.data(), used_));
            } catch (const DaemonException&) {
                enginesocket::unreachable(path_, platform::systemErrorText(error));
            }
            finish(Outcome<RawResponse>::success(std::move(*reply)));
            return;
        }
    }

    void closeSocket()
    {
        // Notifiers go before the descriptor they watch.
        reader_.reset();
        writer_.reset();
        if (socket_ >= 0)
            ::close(std::exchange(socket_, -1));
        if (deadlineTimer_ != 0)
            killTimer(std::exchange(deadlineTimer_, 0));
        if (retryTimer_ != 0)
            killTimer(std::exchange(retryTimer_, 0));
    }

    // Ends the exchange and leaves; the object goes once control is back in the event loop.
    void end()
    {
        ended_ = true;
        counted_ = true;
        closeSocket();
        // Leaves the owner before the result is delivered, so that a callback that destroys the
        // owner does not delete this object while its code is still running.
        setParent(nullptr);
        deleteLater();
    }

    void finish(Outcome<RawResponse> outcome)
    {
        if (ended_)
            return;
        // Moved to a local, so the callback and what it captured are released when this call
        // returns.
        Finish done = std::move(done_);
        // The owner is alive while this is its child; a stop asked for meanwhile drops the result too.
        const bool deliver = !dropResult_ && !stop_.stop_requested();
        end();
        if (deliver)
            done(std::move(outcome));
        // Counted down only after delivery: work that the callback starts is already counted by
        // then, so the total does not touch zero in between.
        enginework::countJobEnded();
    }

    // A stop request: the socket closes now and nothing is delivered.
    void abandon()
    {
        if (ended_)
            return;
        end();
        // Releases what the callback captured now rather than when the deferred deletion runs.
        done_ = nullptr;
        enginework::countJobEnded();
    }

    std::string path_;
    double timeoutSeconds_;
    // A reading of the bootSeconds clock. It is computed from timeoutSeconds_, which therefore has
    // to be declared first.
    double deadline_;
    std::size_t maxReplyBytes_;
    std::stop_token stop_;
    RawRequest request_;
    Finish done_;
    bool dropResult_;

    sockaddr_un address_{};
    int socket_ = -1;
    bool connecting_ = false;
    std::string bytes_;
    std::size_t written_ = 0;
    // Its size is the room available; only the first used_ bytes hold received data.
    std::string reply_;
    std::size_t used_ = 0;
    int deadlineTimer_ = 0;
    int retryTimer_ = 0;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_;
    bool ended_ = false;
    // Set once finish or abandon has taken over counting the job down, so the destructor leaves it
    // alone.
    bool counted_ = false;
    std::optional<std::stop_callback<StopCallback>> onStop_;
};

} // namespace

void startLoopExchange(QObject* owner, std::stop_token stop, const SocketTransport& transport, RawRequest request,
                       std::function<void(Outcome<RawResponse>)> done)
{
    Q_ASSERT(!owner || owner->thread() == QThread::currentThread());
    // Owned by `owner` (it goes with it, closing its socket) until it ends and deletes itself.
    auto* exchange = new LoopExchange(owner, std::move(stop), transport, std::move(request), std::move(done));
    // May abandon the exchange at once if a stop was already requested; deletion is deferred, so
    // the pointer stays valid during the call.
    exchange->start();
}

} // namespace pindrel
