/*
 * Exercises startLoopExchange, which sends one request over a Unix socket and hands an Outcome to
 * a callback on the owner's event loop. The helpers start an exchange, spin this thread's loop
 * until something is delivered, and unwrap the reply or the error. The other end is a FakeEngine,
 * which answers through a handler, or a ScriptedPeer, which runs a script on its own thread where
 * a test must time the bytes or see the socket close. State that a script uses by reference is
 * declared before its peer, whose destructor joins the thread. The last test runs a status call
 * through EngineJobs.
 */
#include "client/core/EngineWork.h"
#include "client/core/EngineWorkInFlight.h"
#include "client/core/LoopExchange.h"
#include "client/status/StatusRoutes.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <semaphore>
#include <thread>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

RawRequest statusRequest() { return RawRequest{"GET", "/v1/status", std::nullopt}; }

// An exception_ptr can only be inspected by rethrowing it. Another exception type marks the test
// as failed and yields a placeholder error, so the caller can go on without a special case.
DaemonError errorOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        return e.error();
    } catch (...) {
    }
    ADD_FAILURE() << "not a DaemonException";
    return DaemonError::decoding("none");
}

// What an exchange delivered, and how often.
struct Delivery {
    // Stays empty until the first delivery. A second delivery would overwrite the first, which is
    // why calls is counted separately.
    std::optional<Outcome<RawResponse>> outcome;
    int calls = 0;
};

// Starts an exchange without waiting for it. The callback shares ownership of the Delivery, so the
// record stays valid whether the caller or the callback goes first, even when the owner is
// destroyed midway.
std::shared_ptr<Delivery> start(QObject* owner, const SocketTransport& transport, RawRequest request = statusRequest(),
                                std::stop_token stop = {})
{
    auto delivery = std::make_shared<Delivery>();
    startLoopExchange(owner, std::move(stop), transport, std::move(request), [delivery](Outcome<RawResponse> outcome) {
        ++delivery->calls;
        delivery->outcome.emplace(std::move(outcome));
    });
    // The event loop has not run since the start, so a call counted here could only have come from
    // inside startLoopExchange.
    EXPECT_EQ(delivery->calls, 0) << "never delivered within the call that starts it";
    return delivery;
}

// Runs one exchange on this thread's event loop to its end.
Outcome<RawResponse> exchange(const SocketTransport& transport, RawRequest request = statusRequest())
{
    QObject owner;
    auto delivery = start(&owner, transport, std::move(request));
    EXPECT_TRUE(waitUntil([&] { return delivery->calls > 0; }));
    // Waiting until no work is in flight gives a mistaken second delivery the chance to show up
    // before the count is checked.
    EXPECT_TRUE(waitForEngineWork());
    EXPECT_EQ(delivery->calls, 1);
    // If the wait ran out there is no outcome; a made-up failure is returned so that callers do
    // not read an empty optional.
    return delivery->outcome ? std::move(*delivery->outcome)
                             : Outcome<RawResponse>::failure(std::make_exception_ptr(std::runtime_error("none")));
}

// For exchanges expected to fail with a DaemonException. An unexpected success fails the test and
// returns a placeholder, as errorOf does.
DaemonError failureOf(const SocketTransport& transport, RawRequest request = statusRequest())
{
    const Outcome<RawResponse> outcome = exchange(transport, std::move(request));
    if (outcome.ok()) {
        ADD_FAILURE() << "the exchange did not fail";
        return DaemonError::decoding("none");
    }
    return errorOf(outcome.error());
}

// A peer that plays `script` on the one connection it accepts, on its own thread.
class ScriptedPeer {
public:
    // Binds and listens before the thread starts, so a client can connect as soon as the
    // constructor returns, even if accept has not been reached: the kernel queues the connection.
    explicit ScriptedPeer(std::function<void(int fd)> script) : script_(std::move(script))
    {
        path_ = dir_.path().toStdString() + "/peer.sock";
        listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds; the address was zeroed above, so the
        // path stays terminated.
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 4) != 0)
            ADD_FAILURE() << "cannot listen";
        thread_ = std::thread([this] {
            // Blocks until a client connects. When the destructor shuts the listening socket down
            // first, accept fails and the thread ends without running the script.
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            script_(fd);
            ::close(fd);
        });
    }
    // The shutdown wakes a thread still blocked in accept, which the join needs in order to
    // return. The descriptor is closed only after the join, so the thread cannot use a number that
    // has been reused. An accepted connection is not affected: the script has to finish by itself.
    ~ScriptedPeer()
    {
        ::shutdown(listenFd_, SHUT_RDWR);
        thread_.join();
        ::close(listenFd_);
    }
    const std::string& path() const { return path_; }

    // Reads up to the end of a request without a body.
    static std::string readRequest(int fd)
    {
        std::string raw;
        char buf[4096];
        // Searches all the bytes gathered so far, so a blank line split across two reads is still
        // found. If the client closes or the read fails first, the partial text is returned.
        while (raw.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            raw.append(buf, static_cast<std::size_t>(n));
        }
        return raw;
    }
    // Blocks until the client closes its end; true when it did.
    static bool waitForClose(int fd)
    {
        char c;
        for (;;) {
            const ssize_t n = ::recv(fd, &c, 1, 0);
            // Zero is an orderly close, and an error other than EINTR, such as a reset, counts as
            // closed too. Bytes that still arrive are read and dropped, and an interrupted read is
            // tried again.
            if (n == 0 || (n < 0 && errno != EINTR))
                return true;
        }
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test process.
    static void sendAll(int fd, std::string_view bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    // Declared first and so destroyed last: removing the directory also removes the socket file,
    // which closing the descriptor leaves behind.
    QTemporaryDir dir_;
    std::string path_;
    int listenFd_ = -1;
    std::function<void(int)> script_;
    std::thread thread_;
};

} // namespace

TEST(LoopExchange, SendsTheBlockingPathsBytesAndReadsTheReply)
{
    FakeEngine engine;
    engine.replyJson(404, R"({"code":"not_found","message":"No.","recoverable":false})");
    const Outcome<RawResponse> outcome = exchange(SocketTransport(engine.path(), 5s));
    ASSERT_TRUE(outcome.ok()) << errorOf(outcome.error()).plainText();
    EXPECT_EQ(outcome.value().status, 404); // a status is not a failure of the exchange
    EXPECT_EQ(outcome.value().body, R"({"code":"not_found","message":"No.","recoverable":false})");
    // Compares the bytes as received with what RawRequest encodes, so a header added, lost or
    // reordered on this path would show.
    EXPECT_EQ(engine.lastRequest().raw, statusRequest().encoded());
}

TEST(LoopExchange, ReplyInPiecesArrivesWhole)
{
    // Each piece is sent only once the test lets it go from its own event loop: an exchange that blocked
    // the thread would never see the second one.
    const std::vector<std::string> pieces = {"HTTP/1.1 200 OK\r\nContent-Le", "ngth: 11\r\n\r", "\n{\"ok\":", "true}"};
    // One permit lets the peer send one piece, and sent tells the test that it has gone out. The
    // cuts fall inside a header name, inside the blank line and inside the body, so the reply
    // cannot be understood from a single piece.
    std::counting_semaphore<8> go(0);
    std::atomic<std::size_t> sent{0};
    ScriptedPeer peer([&](int fd) {
        ScriptedPeer::readRequest(fd);
        for (const std::string& piece : pieces) {
            go.acquire();
            ScriptedPeer::sendAll(fd, piece);
            ++sent;
        }
    });
    QObject owner;
    auto delivery = start(&owner, SocketTransport(peer.path(), 30s));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        go.release();
        ASSERT_TRUE(waitUntil([&] { return sent == i + 1; }));
        // No check after the last piece: the script then returns and the peer closes the
        // connection, so the result may be delivered at any moment.
        if (i + 1 < pieces.size()) {
            EXPECT_EQ(delivery->calls, 0) << "nothing before the engine closes";
        }
    }
    ASSERT_TRUE(waitUntil([&] { return delivery->calls > 0; }));
    ASSERT_TRUE(delivery->outcome->ok()) << errorOf(delivery->outcome->error()).plainText();
    EXPECT_EQ(delivery->outcome->value().status, 200);
    EXPECT_EQ(delivery->outcome->value().body, "{\"ok\":true}");
}

TEST(LoopExchange, FailuresAreTheBlockingPathsFailures)
{
    // Each row fills exactly one of the two texts, and that choice decides which error type is
    // expected.
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string unreachable; // else malformed
        std::string malformed;
    };
    // How the connection ends matters as well as what arrived: an unfinished head followed by a
    // reset is Unreachable with the system's reason, while one followed by a normal close is a
    // malformed response.
    const std::vector<Case> cases = {
        {"closed without a byte", ScriptedReply{""}, "the sync engine closed the connection without responding", ""},
        {"reset before a reply", ScriptedReply{"HTTP/1.1 200", AfterReply::Reset}, "Connection reset by peer", ""},
        {"closed early", ScriptedReply{"HTTP/1.1 200 OK\r\nContent-"}, "", "the response had no header terminator"},
        {"not a reply", ScriptedReply{"garbage without headers"}, "", "the response had no header terminator"},
    };
    for (const Case& c : cases) {
        FakeEngine engine;
        engine.setHandler([&](const ReceivedRequest&) { return c.reply; });
        const DaemonError e = failureOf(SocketTransport(engine.path(), 5s));
        if (!c.unreachable.empty()) {
            ASSERT_TRUE(e.as<DaemonError::Unreachable>()) << c.name << ": " << e.plainText();
            EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, c.unreachable) << c.name;
            EXPECT_EQ(e.as<DaemonError::Unreachable>()->path, engine.path()) << c.name;
        } else {
            ASSERT_TRUE(e.as<DaemonError::MalformedResponse>()) << c.name << ": " << e.plainText();
            EXPECT_EQ(e.as<DaemonError::MalformedResponse>()->detail, c.malformed) << c.name;
        }
    }
}

TEST(LoopExchange, ResetAfterACompleteReplyKeepsTheReply)
{
    FakeEngine engine;
    // There is no Content-Length, so the body is whatever came before the reset. The finished head
    // is what separates this from the reset row in the failure table, where the reply is lost.
    engine.setHandler([](const ReceivedRequest&) {
        return ScriptedReply{"HTTP/1.1 200 OK\r\n\r\n{\"ok\":true}", AfterReply::Reset};
    });
    const Outcome<RawResponse> outcome = exchange(SocketTransport(engine.path(), 5s));
    ASSERT_TRUE(outcome.ok()) << errorOf(outcome.error()).plainText();
    EXPECT_EQ(outcome.value().body, "{\"ok\":true}");
}

TEST(LoopExchange, NoEngineIsUnreachable)
{
    QTemporaryDir dir;
    const std::string missing = dir.path().toStdString() + "/none.sock";
    const std::string dead = dir.path().toStdString() + "/dead.sock";
    {
        // Bind and close: the socket file stays, nobody listens.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, dead.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    // A path with no file gets the client's own wording, while a socket file without a listener
    // gives the system's text for the refused connection.
    for (const auto& [path, why] : {std::pair{missing, "the control socket does not exist"},
                                    std::pair{dead, "Connection refused"}}) {
        const DaemonError e = failureOf(SocketTransport(path, 30s));
        ASSERT_TRUE(e.as<DaemonError::Unreachable>()) << e.plainText();
        EXPECT_EQ(e.as<DaemonError::Unreachable>()->path, path);
        EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, why);
    }
}

TEST(LoopExchange, PathThatIsNotOurSocketIsRefused)
{
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/plain-file";
    // Creates an empty regular file. It belongs to the current user, yet is refused with the
    // ownership text, so that message also covers a path of the wrong kind.
    std::fclose(std::fopen(file.c_str(), "w"));
    FakeEngine engine;
    const std::string link = dir.path().toStdString() + "/link.sock";
    // The link leads to a live engine, so following it would succeed. The empty request list at
    // the end shows that it was not followed.
    ASSERT_EQ(::symlink(engine.path().c_str(), link.c_str()), 0);
    for (const std::string& path : {file, link}) {
        const DaemonError e = failureOf(SocketTransport(path, 5s));
        ASSERT_TRUE(e.as<DaemonError::Unreachable>()) << path;
        EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, "the control socket is not owned by this user");
    }
    EXPECT_TRUE(engine.requests().empty());
}

TEST(LoopExchange, RequestLineWithControlCharactersIsNeverSent)
{
    FakeEngine engine;
    // Uses exchange and not failureOf, because the error is an EncodingError and errorOf accepts
    // only a DaemonException.
    const Outcome<RawResponse> outcome =
        exchange(SocketTransport(engine.path(), 5s), RawRequest{"GET", "/v1/a\r\nX: y", std::nullopt});
    ASSERT_FALSE(outcome.ok());
    EXPECT_THROW(std::rethrow_exception(outcome.error()), EncodingError);
    EXPECT_TRUE(engine.requests().empty());
}

TEST(LoopExchange, PeerThatNeverAnswersTimesOut)
{
    // Only the time-out can end these: the engine holds the connection open until the client goes.
    struct Case {
        std::string sent;
        std::chrono::milliseconds timeout;
        double seconds;
    };
    // The reported time is cut to whole seconds: 1200 ms gives 1.0 and 300 ms gives 0.0. The
    // second row sends a complete reply and still times out, since the exchange waits for the
    // engine to close the connection.
    for (const Case& c : {Case{"", 1200ms, 1.0}, Case{FakeEngine::reply(200, "{}"), 300ms, 0.0}}) {
        FakeEngine engine;
        engine.setHandler([&](const ReceivedRequest&) { return ScriptedReply{c.sent, AfterReply::KeepOpen}; });
        const DaemonError e = failureOf(SocketTransport(engine.path(), c.timeout));
        ASSERT_TRUE(e.as<DaemonError::TimedOut>()) << e.plainText();
        EXPECT_EQ(e.as<DaemonError::TimedOut>()->seconds, c.seconds) << "whole seconds";
    }
}

TEST(LoopExchange, ReplyAboveTheCeilingFailsAsMalformed)
{
    struct Case {
        std::size_t ceiling;
        std::size_t body;
        std::string detail; // empty: read
    };
    // The body whose whole reply is exactly 1000 bytes.
    std::size_t atCeiling = 0;
    // The ceiling counts the head as well as the body, so the fitting body size is found by trial
    // and not simply set to 1000.
    while (FakeEngine::reply(200, std::string(atCeiling, 'x')).size() < 1000)
        ++atCeiling;
    // The first two rows stand on either side of the limit: a reply of exactly 1000 bytes is read,
    // and one more byte of body is refused. In the last row the body alone has kLoopReplyBytes
    // bytes, so the head takes the reply over the loop's limit.
    for (const Case& c : {Case{1000, atCeiling + 1, "the response was larger than 1000 bytes"},
                          Case{1000, atCeiling, ""},
                          // The transport's own ceiling is far larger; the loop's is what holds.
                          Case{SocketTransport::kMaxReplyBytes, kLoopReplyBytes, "the response was larger than 262144 bytes"}}) {
        FakeEngine engine;
        const std::string bytes = FakeEngine::reply(200, std::string(c.body, 'x'));
        engine.setHandler([&](const ReceivedRequest&) { return ScriptedReply{bytes}; });
        const Outcome<RawResponse> outcome = exchange(SocketTransport(engine.path(), 30s, c.ceiling));
        if (c.detail.empty()) {
            ASSERT_TRUE(outcome.ok()) << errorOf(outcome.error()).plainText();
            EXPECT_EQ(outcome.value().body.size(), c.body);
            continue;
        }
        ASSERT_FALSE(outcome.ok()) << c.detail;
        const DaemonError e = errorOf(outcome.error());
        ASSERT_TRUE(e.as<DaemonError::MalformedResponse>()) << e.plainText();
        EXPECT_EQ(e.as<DaemonError::MalformedResponse>()->detail, c.detail);
    }
}

TEST(LoopExchange, OwnerGoneOrStopMidExchangeClosesTheSocketAndDeliversNothing)
{
    enum class End { OwnerDestroyed, StopRequested, StopFromAnotherThread };
    // The owner's destruction, a stop on this thread and a stop from another thread must all have
    // the same effect, so each runs against a fresh peer.
    for (const End end : {End::OwnerDestroyed, End::StopRequested, End::StopFromAnotherThread}) {
        std::atomic<bool> asked{false};
        std::atomic<bool> closed{false};
        ScriptedPeer peer([&](int fd) {
            ScriptedPeer::readRequest(fd);
            asked = true;
            closed = ScriptedPeer::waitForClose(fd);
        });
        auto owner = std::make_unique<QObject>();
        std::stop_source stop;
        // A time-out far beyond the test: only the owner's end or the stop closes the socket.
        auto delivery = start(owner.get(), SocketTransport(peer.path(), 3600s), statusRequest(), stop.get_token());
        // Ending the exchange only after the peer has read the request makes sure that it is cut
        // off while waiting for the reply, not before it connected.
        ASSERT_TRUE(waitUntil([&] { return asked.load(); }));
        switch (end) {
        case End::OwnerDestroyed: owner.reset(); break;
        case End::StopRequested: stop.request_stop(); break;
        // The join means the stop request has returned before the checks below, and keeps the
        // thread from outliving the variables it refers to.
        case End::StopFromAnotherThread: std::thread([&] { stop.request_stop(); }).join(); break;
        }
        EXPECT_TRUE(waitUntil([&] { return closed.load(); })) << static_cast<int>(end);
        // The closed socket alone does not prove that no result is queued. Once no work is in
        // flight, a count of zero is final.
        EXPECT_TRUE(waitForEngineWork());
        EXPECT_EQ(delivery->calls, 0) << static_cast<int>(end);
    }
}

TEST(LoopExchange, StoppedBeforeItStartsSendsNothing)
{
    FakeEngine engine;
    QObject owner;
    std::stop_source stop;
    stop.request_stop();
    auto delivery = start(&owner, SocketTransport(engine.path(), 5s), statusRequest(), stop.get_token());
    // An exchange that is stopped beforehand is not even counted as work in flight. The events are
    // then processed once so that a delivery queued by mistake would be seen.
    EXPECT_EQ(enginework::jobsInFlight(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivery->calls, 0);
    EXPECT_TRUE(engine.requests().empty());
}

TEST(LoopExchange, StatusCallRunsOnTheOwnersLoop)
{
    FakeEngine engine;
    engine.replyJson(200, R"({"engine":"running","epoch":"2024-05-01T10:00:00Z","version":"1.4.2","live_runs":2,"stuck_runs":1})");
    const DaemonClient client(engine.path(), 5s);
    QObject owner;
    EngineJobs jobs(&owner);
    std::optional<Outcome<DaemonStatus>> got;
    // The callback writes to got by reference, so got has to stay alive until the result arrives;
    // the wait below sees to that.
    jobs.run(statusCall(client), [&](Outcome<DaemonStatus> outcome) { got.emplace(std::move(outcome)); });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok());
    EXPECT_EQ(got->value().liveRuns, 2);
    EXPECT_EQ(got->value().stuckRuns, 1);
    EXPECT_EQ(got->value().version, "1.4.2");
    EXPECT_EQ(engine.lastRequest().raw, statusRequest().encoded());

    // The engine's refusal and an undecodable body fail as the blocking call does.
    struct Case {
        int status;
        std::string body;
        bool rejected;
    };
    // A 503 with an error body becomes Rejected and carries the engine's message. A 200 whose JSON
    // holds only the engine field cannot be decoded into a DaemonStatus and becomes Decoding.
    for (const Case& c : {Case{503, R"({"code":"busy","message":"Busy.","recoverable":true})", true},
                          Case{200, R"({"engine":"running"})", false}}) {
        engine.replyJson(c.status, c.body);
        // Clears the previous result; otherwise the wait below would end at once and the checks
        // would read the old outcome.
        got.reset();
        jobs.run(statusCall(client), [&](Outcome<DaemonStatus> outcome) { got.emplace(std::move(outcome)); });
        ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
        ASSERT_FALSE(got->ok());
        const DaemonError e = errorOf(got->error());
        if (c.rejected) {
            ASSERT_TRUE(e.as<DaemonError::Rejected>()) << e.plainText();
            EXPECT_EQ(e.as<DaemonError::Rejected>()->error.message, "Busy.");
        } else {
            EXPECT_TRUE(e.as<DaemonError::Decoding>()) << e.plainText();
        }
    }
}
