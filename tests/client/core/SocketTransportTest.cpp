#include "client/core/DaemonClient.h"
#include "client/core/SocketTransport.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitLimit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

DaemonError failureOfCall(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        return e.error();
    }
    ADD_FAILURE() << "the call did not fail";
    return DaemonError::decoding("none");
}

RawRequest statusQuery() { return RawRequest{"GET", "/v1/status", std::nullopt}; }

} // namespace

TEST(SocketTransport, SendsTheRequestAndReadsTheReply)
{
    FakeEngine engine;
    engine.replyJson(404, R"({"code":"not_found","message":"No.","recoverable":false})");
    const SocketTransport transport(engine.path(), 5s);
    const RawResponse reply = transport.send(RawRequest{"POST", "/v1/projects", std::string(R"({"name":"A"})")});
    EXPECT_EQ(reply.status, 404); // a status is not a failure of the exchange
    EXPECT_EQ(reply.body, R"({"code":"not_found","message":"No.","recoverable":false})");
    const auto received = engine.lastRequest();
    EXPECT_EQ(received.raw, (RawRequest{"POST", "/v1/projects", std::string(R"({"name":"A"})")}.encoded()));
}

TEST(SocketTransport, MissingSocketFailsAtOnce)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/none.sock";
    const auto started = std::chrono::steady_clock::now();
    const DaemonError e = failureOfCall([&] { SocketTransport(path, 2 * kWaitLimit).send(statusQuery()); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, kWaitLimit) << "far sooner than the time-out";
    const auto* u = e.as<DaemonError::Unreachable>();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->path, path);
    EXPECT_EQ(u->underlying, "the control socket does not exist");
}

TEST(SocketTransport, NothingListeningGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dead.sock";
    {
        // Bind and close: the socket file stays, nobody listens.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    const DaemonError e = failureOfCall([&] { SocketTransport(path, 5s).send(statusQuery()); });
    const auto* u = e.as<DaemonError::Unreachable>();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->underlying, "Connection refused");
}

TEST(SocketTransport, PathThatIsNotOurSocketIsRefused)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/plain-file";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fclose(f);
    const DaemonError e = failureOfCall([&] { SocketTransport(path, 5s).send(statusQuery()); });
    ASSERT_TRUE(e.as<DaemonError::Unreachable>());
    EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, "the control socket is not owned by this user");

    FakeEngine engine;
    const std::string link = dir.path().toStdString() + "/link.sock";
    ASSERT_EQ(::symlink(engine.path().c_str(), link.c_str()), 0);
    const DaemonError viaLink = failureOfCall([&] { SocketTransport(link, 5s).send(statusQuery()); });
    EXPECT_EQ(viaLink.as<DaemonError::Unreachable>()->underlying, "the control socket is not owned by this user");
}

TEST(SocketTransport, TimeOutReportsWholeSeconds)
{
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"", AfterReply::KeepOpen}; });
    const auto started = std::chrono::steady_clock::now();
    const DaemonError e = failureOfCall([&] { SocketTransport(engine.path(), 2500ms).send(statusQuery()); });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(e.as<DaemonError::TimedOut>()) << e.plainText();
    EXPECT_EQ(e.as<DaemonError::TimedOut>()->seconds, 2.0);
    // Load only lengthens a call: never ended before its time-out, and not left waiting for the engine.
    EXPECT_GE(elapsed, 2400ms);
    EXPECT_LT(elapsed, kWaitLimit);
}

TEST(SocketTransport, AnsweredButKeptOpenStillTimesOut)
{
    // The length of the reply never ends the read early: only the engine's close does.
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, "{}"), AfterReply::KeepOpen}; });
    const DaemonError e = failureOfCall([&] { SocketTransport(engine.path(), 1s).send(statusQuery()); });
    ASSERT_TRUE(e.as<DaemonError::TimedOut>());
    EXPECT_EQ(e.as<DaemonError::TimedOut>()->seconds, 1.0);
}

TEST(SocketTransport, CloseWithoutAByte)
{
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{""}; });
    const DaemonError e = failureOfCall([&] { SocketTransport(engine.path(), 5s).send(statusQuery()); });
    ASSERT_TRUE(e.as<DaemonError::Unreachable>());
    EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, "the sync engine closed the connection without responding");
}

TEST(SocketTransport, ResetAfterACompleteReplyKeepsTheReply)
{
    FakeEngine engine;
    // No Content-Length: the reply is whatever arrived before the reset.
    engine.setHandler([](const ReceivedRequest&) {
        return ScriptedReply{"HTTP/1.1 200 OK\r\n\r\n{\"ok\":true}", AfterReply::Reset};
    });
    const RawResponse reply = SocketTransport(engine.path(), 5s).send(statusQuery());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"ok\":true}");
}

TEST(SocketTransport, ResetBeforeAReplyIsUnreachable)
{
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 200", AfterReply::Reset}; });
    const DaemonError e = failureOfCall([&] { SocketTransport(engine.path(), 5s).send(statusQuery()); });
    ASSERT_TRUE(e.as<DaemonError::Unreachable>()) << e.plainText();
    EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, "Connection reset by peer");
}

TEST(SocketTransport, MalformedReplyIsReported)
{
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"garbage without headers"}; });
    const DaemonError e = failureOfCall([&] { SocketTransport(engine.path(), 5s).send(statusQuery()); });
    ASSERT_TRUE(e.as<DaemonError::MalformedResponse>());
    EXPECT_EQ(e.as<DaemonError::MalformedResponse>()->detail, "the response had no header terminator");
}

TEST(SocketTransport, StopEndsTheCallPromptly)
{
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"", AfterReply::KeepOpen}; });
    std::stop_source stop;
    // A time-out far beyond the wait below: only the stop can end the call within it.
    auto call = std::async(std::launch::async, [&] {
        return failureOfCall([&] { SocketTransport(engine.path(), 3600s).send(statusQuery(), stop.get_token()); });
    });
    // The engine has the request: the call is waiting for its reply.
    while (engine.requests().empty() && call.wait_for(1ms) != std::future_status::ready) {
    }
    stop.request_stop();
    ASSERT_EQ(call.wait_for(60s), std::future_status::ready);
    const DaemonError e = call.get();
    ASSERT_TRUE(e.as<DaemonError::Unreachable>());
    EXPECT_EQ(e.as<DaemonError::Unreachable>()->underlying, "the connection was cancelled");
}

TEST(SocketTransport, WriteFailureIsLeftToTheReader)
{
    // The engine answers without reading a large request and closes: the write fails, the reply stands.
    FakeEngine engine;
    engine.setHandler([](const ReceivedRequest&) {
        ScriptedReply r{FakeEngine::reply(413, R"({"code":"too_large","message":"Too large.","recoverable":false})")};
        r.readRequestFirst = false;
        return r;
    });
    const RawResponse reply = SocketTransport(engine.path(), 5s)
                                  .send(RawRequest{"POST", "/v1/x", std::string(8 << 20, 'x')});
    EXPECT_EQ(reply.status, 413);
}

TEST(SocketTransport, RequestLineWithControlCharactersIsNeverSent)
{
    FakeEngine engine;
    EXPECT_THROW(SocketTransport(engine.path(), 5s).send(RawRequest{"GET", "/v1/a\r\nX: y", std::nullopt}), EncodingError);
    EXPECT_TRUE(engine.requests().empty());
}

namespace {

// A peer that answers with a header and then a body that never ends, pieces of `pieceBytes` with `pause`
// between them, until the client goes away. Given a head without its blank line, the header never ends.
class EndlessPeer {
public:
    explicit EndlessPeer(std::chrono::microseconds pause,
                         std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[",
                         std::size_t pieceBytes = 64 << 10)
        : head_(std::move(head)), pause_(pause), pieceBytes_(pieceBytes)
    {
        path_ = dir_.path().toStdString() + "/endless.sock";
        listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 4) != 0)
            ADD_FAILURE() << "cannot listen";
        thread_ = std::thread([this] { serve(); });
    }
    ~EndlessPeer()
    {
        ::shutdown(listenFd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(listenFd_);
    }
    const std::string& path() const { return path_; }
    /// Waits until the client has gone away; the bytes it was handed in all.
    std::size_t sentOnceClosed()
    {
        thread_.join();
        return sent_;
    }

private:
    void serve()
    {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const std::string piece(pieceBytes_, ' ');
        bool open = ::send(fd, head_.data(), head_.size(), MSG_NOSIGNAL) > 0;
        while (open) {
            const ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
            open = n > 0;
            sent_ += open ? static_cast<std::size_t>(n) : 0;
            if (pause_.count() > 0)
                std::this_thread::sleep_for(pause_);
        }
        ::close(fd);
    }

    QTemporaryDir dir_;
    std::string path_;
    int listenFd_ = -1;
    std::string head_;
    std::chrono::microseconds pause_;
    std::size_t pieceBytes_;
    std::size_t sent_ = 0;
    std::thread thread_;
};

} // namespace

TEST(SocketTransport, DeadlineHoldsAgainstABodyThatNeverEnds)
{
    // Bytes keep arriving (about 64 MB a second) so the read never waits: the time-out must still end it.
    EndlessPeer peer(1ms);
    const auto started = std::chrono::steady_clock::now();
    const DaemonError e = failureOfCall([&] { SocketTransport(peer.path(), 1s).send(statusQuery()); });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(e.as<DaemonError::TimedOut>()) << e.plainText();
    EXPECT_EQ(e.as<DaemonError::TimedOut>()->seconds, 1.0);
    EXPECT_LT(elapsed, 30s);
}

TEST(SocketTransport, AHeaderThatNeverEndsEndsTheExchange)
{
    const std::string head = "HTTP/1.1 200 OK\r\nX-Endless: ";
    {
        // As fast as it is read: refused once longer than a head may be, long before the time-out or the
        // reply's ceiling, having taken little more than that.
        EndlessPeer peer(0us, head);
        const DaemonError e = failureOfCall([&] { SocketTransport(peer.path(), 60s, 64 << 20).send(statusQuery()); });
        ASSERT_TRUE(e.as<DaemonError::MalformedResponse>()) << e.plainText();
        EXPECT_EQ(e.as<DaemonError::MalformedResponse>()->detail, "the response headers were longer than 64 KiB");
        EXPECT_LT(peer.sentOnceClosed(), std::size_t{4} << 20);
    }
    {
        // A byte at a time, never reaching that bound: the time-out ends it.
        EndlessPeer peer(1ms, head, 1);
        const auto started = std::chrono::steady_clock::now();
        const DaemonError e = failureOfCall([&] { SocketTransport(peer.path(), 1s).send(statusQuery()); });
        ASSERT_TRUE(e.as<DaemonError::TimedOut>()) << e.plainText();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    }
}

TEST(SocketTransport, DeadlineHoldsAgainstADeclaredGigabyte)
{
    // The declared length sizes nothing beyond a bounded block: the reader keeps pace with what arrives
    // and the time-out ends the call, not the memory the sender asked for.
    for (const char* declared : {"1000000000", "1073741824", "18446744073709551615"}) {
        EndlessPeer peer(1ms, std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + declared + "\r\n\r\n[");
        const auto started = std::chrono::steady_clock::now();
        const DaemonError e = failureOfCall([&] { SocketTransport(peer.path(), 1s).send(statusQuery()); });
        const auto elapsed = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(e.as<DaemonError::TimedOut>()) << declared << ": " << e.plainText();
        EXPECT_LT(elapsed, 30s) << declared;
    }
}

TEST(SocketTransport, BodyLongerThanItsFirstBlockIsReadWhole)
{
    // Without a length the body outgrows the storage first set aside for it and is joined from its blocks
    // in order; with one it is read in place.
    std::string body(std::size_t{5} << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    for (const std::string& head : {std::string("HTTP/1.1 200 OK\r\n\r\n"),
                                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"}) {
        FakeEngine engine;
        engine.setHandler([&](const ReceivedRequest&) { return ScriptedReply{head + body}; });
        const RawResponse reply = SocketTransport(engine.path(), 30s).send(statusQuery());
        EXPECT_EQ(reply.status, 200);
        ASSERT_EQ(reply.body.size(), body.size()) << head;
        EXPECT_TRUE(reply.body == body) << head;
        EXPECT_GE(reply.body.capacity(), reply.body.size() + RawResponse::kBodyPadding);
    }
}

TEST(SocketTransport, ReplyAboveTheCeilingEndsTheExchange)
{
    struct Case {
        std::size_t ceiling;
        std::string detail;
    };
    for (const Case& c : {Case{std::size_t{8} << 20, "the response was larger than 8 MiB"},
                          Case{1000000, "the response was larger than 1000000 bytes"}}) {
        // Ended by the ceiling: the time-out would have been reported as one.
        EndlessPeer peer(0us);
        const DaemonError e = failureOfCall([&] { SocketTransport(peer.path(), 30s, c.ceiling).send(statusQuery()); });
        ASSERT_TRUE(e.as<DaemonError::MalformedResponse>()) << e.plainText();
        EXPECT_EQ(e.as<DaemonError::MalformedResponse>()->detail, c.detail);
    }
    EXPECT_EQ(SocketTransport::kMaxReplyBytes, std::size_t{1} << 30);
}

TEST(SocketTransport, ReplyAtTheCeilingIsRead)
{
    FakeEngine engine;
    const std::string body(4000, 'x');
    const std::string bytes = FakeEngine::reply(200, body);
    engine.setHandler([bytes](const ReceivedRequest&) { return ScriptedReply{bytes}; });
    const RawResponse reply = SocketTransport(engine.path(), 5s, bytes.size()).send(statusQuery());
    EXPECT_EQ(reply.body, body);
}
