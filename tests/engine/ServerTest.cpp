// The server on its own, with a small route table: clients that stall, never read, send too much, or
// are still connected when the server goes away.

#include "tests/engine/RawSocket.h"

#include "engine/server/Server.h"
#include "engine/state/Clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;
using engine::Reply;
using engine::RouteContext;
using engine::Server;
using engine::ServerLimits;

const std::string kStatus = "GET /v1/status HTTP/1.1\r\n\r\n";

std::string postEcho(std::size_t length)
{
    return "POST /v1/echo HTTP/1.1\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// Holds every worker that enters until the test opens it, so that "every worker is busy" is a fact the
// test waits for rather than a guess about timing.
class Gate {
public:
    void enter()
    {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    /// Whether `count` workers have entered; the bound only ends a failing test.
    bool awaitEntered(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kWaitLimit, [&] { return entered_ >= count; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

// Holds the threads that arrive until `expected` different threads are there, then lets them all go.
class Meeting {
public:
    explicit Meeting(std::size_t expected = 0) : expected_(expected) {}
    void expect(std::size_t threads)
    {
        std::lock_guard lock(mutex_);
        expected_ = threads;
    }
    void arrive()
    {
        std::unique_lock lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        changed_.notify_all();
        // The bound only ends a failing test.
        changed_.wait_for(lock, kWaitLimit, [this] { return released_ || threads_.size() >= expected_; });
    }
    bool met()
    {
        std::lock_guard lock(mutex_);
        return threads_.size() >= expected_;
    }
    std::size_t threads()
    {
        std::lock_guard lock(mutex_);
        return threads_.size();
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::thread::id> threads_;
    std::size_t expected_;
    bool released_ = false;
};

// A route table and a server running it on its own thread; destroying it destroys the server first,
// then the routes. The slow route waits at the gate.
class RunningServer {
public:
    explicit RunningServer(ServerLimits limits = {}, const engine::Clock* clock = nullptr)
    {
        router_ = std::make_unique<engine::Router>();
        router_->add("GET", "/v1/status", [](const RouteContext&) { return Reply::text("ok"); });
        router_->add("GET", "/v1/slow", [this](const RouteContext&) {
            slowGate_.enter();
            ++slowAnswered_;
            return Reply::text("slow");
        });
        router_->add("GET", "/v1/big", [](const RouteContext&) { return Reply::text(std::string(8 << 20, 'x')); });
        router_->addQuick("GET", "/v1/quick", [](const RouteContext&) { return Reply::text("quick"); });
        router_->addQuick("GET", "/v1/bigquick", [](const RouteContext&) { return Reply::text(std::string(8 << 20, 'q')); });
        // Quick routes that hold the reading thread answering them.
        router_->addQuick("GET", "/v1/hold0", [this](const RouteContext&) {
            holdGates_[0].enter();
            return Reply::text("held");
        });
        router_->addQuick("GET", "/v1/hold1", [this](const RouteContext&) {
            holdGates_[1].enter();
            return Reply::text("held");
        });
        router_->addQuick("GET", "/v1/together", [this](const RouteContext&) {
            together_.arrive();
            return Reply::text("together");
        });
        router_->add("POST", "/v1/echo", [](const RouteContext& c) {
            return Reply::text(std::to_string(c.request().body.size()));
        });
        server_ = std::make_unique<Server>(*router_, path(), limits, clock);
        opened_ = !server_->open().has_value();
        if (opened_)
            thread_ = std::thread([server = server_.get()] { server->run(); });
    }
    ~RunningServer()
    {
        destroy();
    }

    std::string path() const { return dir_.path().toStdString() + "/run/engine.sock"; }
    /// Whether the server took its socket and answers a status request.
    bool serving() { return opened_ && statusOf(exchangeRaw(path(), kStatus)) == "HTTP/1.1 200"; }
    void destroy()
    {
        if (server_)
            server_->stop();
        slowGate_.open();
        for (Gate& gate : holdGates_)
            gate.open();
        together_.release();
        server_.reset();
        if (thread_.joinable())
            thread_.join();
        router_.reset();
    }
    int slowAnswered() const { return slowAnswered_; }
    Gate& slowGate() { return slowGate_; }
    Gate& holdGate(int i) { return holdGates_[static_cast<std::size_t>(i)]; }
    Meeting& together() { return together_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<engine::Router> router_;
    std::unique_ptr<Server> server_;
    std::thread thread_;
    bool opened_ = false;
    Gate slowGate_;
    std::array<Gate, 2> holdGates_;
    Meeting together_;
    std::atomic<int> slowAnswered_{0};
};

TEST(Server, DestroyedWhileClientsAreConnectedAndMidRequestAnswersOrClosesEveryOne)
{
    ServerLimits limits;
    limits.workers = 2;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());

    std::vector<std::unique_ptr<RawSocket>> idle, halfHead, halfBody, slow;
    for (int i = 0; i < 8; ++i)
        idle.push_back(std::make_unique<RawSocket>(running.path()));
    for (int i = 0; i < 4; ++i) {
        halfHead.push_back(std::make_unique<RawSocket>(running.path()));
        halfHead.back()->send("GET /v1/sta");
    }
    for (int i = 0; i < 2; ++i) {
        halfBody.push_back(std::make_unique<RawSocket>(running.path()));
        halfBody.back()->send(postEcho(1000) + "{\"a\":");
    }
    // Two workers: two of these are being answered when the server goes, the rest wait in the queue.
    for (int i = 0; i < 6; ++i) {
        slow.push_back(std::make_unique<RawSocket>(running.path()));
        slow.back()->send("GET /v1/slow HTTP/1.1\r\n\r\n");
    }
    // Both workers are held at the gate; the server accepted every connection made before theirs.
    ASSERT_TRUE(running.slowGate().awaitEntered(2));

    running.destroy();
    EXPECT_NE(::access(running.path().c_str(), F_OK), 0);

    for (auto* group : {&idle, &halfHead, &halfBody}) {
        for (auto& client : *group) {
            EXPECT_EQ(statusOf(client->readToEnd()), "HTTP/1.1 503");
            EXPECT_TRUE(client->closedByPeer());
        }
    }
    int answered = 0;
    for (auto& client : slow) {
        const std::string reply = client->readToEnd();
        EXPECT_TRUE(client->closedByPeer());
        EXPECT_TRUE(statusOf(reply) == "HTTP/1.1 200" || statusOf(reply) == "HTTP/1.1 503") << reply;
        answered += statusOf(reply) == "HTTP/1.1 200";
    }
    EXPECT_EQ(answered, running.slowAnswered());
    EXPECT_GE(answered, 1);
}

TEST(Server, IdleClientsNeverStarveOthers)
{
    const struct {
        std::size_t maxConnections;
        int idle;
    } cases[] = {{256, 64}, {16, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        ServerLimits limits;
        limits.maxConnections = c.maxConnections;
        RunningServer running(limits);
        ASSERT_TRUE(running.serving());
        std::vector<std::unique_ptr<RawSocket>> idle;
        for (int i = 0; i < c.idle; ++i)
            idle.push_back(std::make_unique<RawSocket>(running.path()));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(statusOf(exchangeRaw(running.path(), kStatus)), "HTTP/1.1 200");
        // Past the limit the longest-waiting idle clients were cut with an answer, not a silent close.
        if (static_cast<std::size_t>(c.idle) > c.maxConnections) {
            EXPECT_EQ(statusOf(idle.front()->readToEnd()), "HTTP/1.1 408");
        }
    }
}

TEST(Server, SilentClientsAndUnreadRepliesAreCutAtTheDeadlineWithoutHoldingTheWorker)
{
    ServerLimits limits;
    limits.workers = 1;
    limits.deadline = 500ms;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());

    RawSocket silent(running.path());
    RawSocket halfHead(running.path());
    halfHead.send("GET /v1/status HTTP/1.1\r\n");
    RawSocket neverReads(running.path());
    neverReads.send("GET /v1/big HTTP/1.1\r\n\r\n");

    // The one worker is free for everyone else meanwhile.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(statusOf(exchangeRaw(running.path(), kStatus)), "HTTP/1.1 200");

    EXPECT_EQ(statusOf(silent.readToEnd()), "HTTP/1.1 408");
    EXPECT_TRUE(silent.closedByPeer());
    EXPECT_EQ(statusOf(halfHead.readToEnd()), "HTTP/1.1 408");
    // Nothing is read until the server has given up on the reader.
    EXPECT_TRUE(neverReads.awaitHangUp());
    const std::string partial = neverReads.readToEnd();
    EXPECT_TRUE(neverReads.closedByPeer());
    EXPECT_LT(partial.size(), std::size_t{8 << 20});
}

TEST(Server, AReaderThatKeepsTakingALargeReplyGetsItWholeAndOneThatStopsIsCut)
{
    // One reading thread holds both clients, so each pass it makes for the one judges the other's deadline
    // too. The deadlines follow a stepped clock: the time the test takes decides nothing.
    ServerLimits limits;
    limits.readers = 1;
    engine::Clock clock(Timestamp(std::chrono::seconds(1'700'000'000)));
    RunningServer running(limits, &clock);
    ASSERT_TRUE(running.serving());
    const std::string request = "GET /v1/big HTTP/1.1\r\n\r\n";
    const std::size_t bodyBytes = 8 << 20;

    RawSocket stops(running.path()), keeps(running.path());
    stops.send(request);
    keeps.send(request);
    EXPECT_FALSE(stops.receiveSome(64 << 10).empty());

    // More than the socket can hold unread: bytes past that much beyond what the reader had taken when the
    // clock last moved were written after it moved, at its new time.
    const std::int64_t unreadAtMost = 2 * static_cast<std::int64_t>(keeps.sendBufferBytes()) + (256 << 10);
    // Each span of `unreadAtMost` bytes taken moves the clock half a deadline, so the reader is never a whole
    // deadline behind the server's last write.
    const auto clockAt = [&](std::size_t taken) {
        return std::chrono::milliseconds(limits.deadline.count() * static_cast<std::int64_t>(taken) / (2 * unreadAtMost));
    };
    std::string reply;
    auto moved = 0ms;
    for (std::string part; !(part = keeps.receiveSome(16 << 10)).empty();) {
        reply += part;
        clock.advance(clockAt(reply.size()) - moved);
        moved = clockAt(reply.size());
    }
    EXPECT_TRUE(keeps.closedByPeer());
    EXPECT_EQ(statusOf(reply), "HTTP/1.1 200");
    EXPECT_EQ(reply.size() - reply.find("\r\n\r\n") - 4, bodyBytes);
    // It took the reply over more than one deadline's time.
    EXPECT_GT(moved, 2 * limits.deadline);

    // The other took nothing for longer than a deadline: cut, its reply short.
    EXPECT_TRUE(stops.awaitHangUp());
    EXPECT_LT(stops.readToEnd().size() + (64 << 10), bodyBytes);
    EXPECT_TRUE(stops.closedByPeer());
}

TEST(Server, QuickRoutesAnswerWhileEveryWorkerIsBusyAndTheirLongRepliesArriveWhole)
{
    ServerLimits limits;
    limits.workers = 1;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());

    // The one worker is held at the gate by the first slow request and the second waits for it: quick routes
    // must not queue behind them. The gate stays shut until every quick answer is in.
    RawSocket slow1(running.path()), slow2(running.path());
    slow1.send("GET /v1/slow HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(running.slowGate().awaitEntered(1));
    slow2.send("GET /v1/slow HTTP/1.1\r\n\r\n");
    RawSocket big(running.path());
    big.send("GET /v1/bigquick HTTP/1.1\r\n\r\n"); // not read yet: its reply waits on the socket

    const std::string quick = exchangeRaw(running.path(), "GET /v1/quick HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusOf(quick), "HTTP/1.1 200");
    EXPECT_TRUE(quick.ends_with("\r\n\r\nquick")) << quick;
    EXPECT_EQ(running.slowAnswered(), 0);
    running.slowGate().open();
    // Another method on a quick route's path is still refused the usual way, by a worker.
    EXPECT_EQ(statusOf(exchangeRaw(running.path(), "POST /v1/quick HTTP/1.1\r\n\r\n")), "HTTP/1.1 405");

    const std::string reply = big.readToEnd();
    EXPECT_EQ(statusOf(reply), "HTTP/1.1 200");
    EXPECT_TRUE(reply.ends_with(std::string(8 << 20, 'q')));
    EXPECT_EQ(reply.size() - reply.find("\r\n\r\n") - 4, std::size_t{8 << 20});
    EXPECT_EQ(statusOf(slow2.readToEnd()), "HTTP/1.1 200");
    EXPECT_EQ(running.slowAnswered(), 2);
}

TEST(Server, BodyBytesHeldAtOnceAreBounded)
{
    ServerLimits limits;
    limits.maxBodyBytesHeld = 1 << 20;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());
    const std::size_t length = 700'000;

    RawSocket first(running.path());
    first.send(postEcho(length) + std::string(1000, 'a'));
    // A reading thread reads what has arrived on its connections before it takes new ones, but another
    // one may take the next request before the first one's head is read: ask until its body is held.
    std::string refused;
    for (int attempt = 0; attempt < 1000 && statusOf(refused) != "HTTP/1.1 503"; ++attempt)
        refused = exchangeRaw(running.path(), postEcho(length) + std::string(length, 'b'));
    EXPECT_EQ(statusOf(refused), "HTTP/1.1 503");
    EXPECT_NE(refused.find("\"code\":\"busy\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("\"recoverable\":true"), std::string::npos) << refused;
    // Small requests still pass beside the one being received.
    EXPECT_EQ(statusOf(exchangeRaw(running.path(), kStatus)), "HTTP/1.1 200");

    first.send(std::string(length - 1000, 'a'));
    const std::string echoed = first.readToEnd();
    EXPECT_EQ(statusOf(echoed), "HTTP/1.1 200");
    EXPECT_EQ(echoed.substr(echoed.size() - 6), "700000");

    // Its bytes were given back once it was answered.
    EXPECT_EQ(statusOf(exchangeRaw(running.path(), postEcho(length) + std::string(length, 'c'))), "HTTP/1.1 200");
}

TEST(Server, AtTheConnectionLimitTheOldestWaitingClientIsCutWhicheverThreadReadsIt)
{
    // Two reading threads, each held in turn by a quick route, so that the client cut was accepted
    // by the one thread and the client over the limit by the other.
    ServerLimits limits;
    limits.readers = 2;
    limits.maxConnections = 4;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());

    RawSocket hold0(running.path());
    hold0.send("GET /v1/hold0 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(running.holdGate(0).awaitEntered(1));
    // The other thread takes these three, then is held in turn by the last.
    RawSocket oldest(running.path()), older(running.path()), hold1(running.path());
    hold1.send("GET /v1/hold1 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(running.holdGate(1).awaitEntered(1));
    running.holdGate(0).open();
    EXPECT_EQ(statusOf(hold0.readToEnd()), "HTTP/1.1 200");

    // The first thread takes both: the second is one past the limit and cuts the oldest waiting
    // client, whose held thread sends it the answer once it is free.
    RawSocket newer(running.path()), newcomer(running.path());
    newcomer.send(kStatus); // its answer says it was taken in while the other thread is still held
    EXPECT_EQ(statusOf(newcomer.readToEnd()), "HTTP/1.1 200");
    running.holdGate(1).open();
    EXPECT_EQ(statusOf(oldest.readToEnd()), "HTTP/1.1 408");
    EXPECT_TRUE(oldest.closedByPeer());
    EXPECT_EQ(statusOf(hold1.readToEnd()), "HTTP/1.1 200");

    for (RawSocket* kept : {&older, &newer}) {
        kept->send(kStatus);
        EXPECT_EQ(statusOf(kept->readToEnd()), "HTTP/1.1 200");
    }
}

TEST(Server, WithSeveralReadingThreadsEachClientPastTheLimitCutsExactlyTheOldestWaiting)
{
    ServerLimits limits;
    limits.readers = 4;
    limits.maxConnections = 8;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());

    std::vector<std::unique_ptr<RawSocket>> idle, newer;
    for (int i = 0; i < 8; ++i)
        idle.push_back(std::make_unique<RawSocket>(running.path()));
    // Each newcomer past the limit cuts exactly one client, the one that has waited longest.
    for (int i = 0; i < 8; ++i) {
        newer.push_back(std::make_unique<RawSocket>(running.path()));
        EXPECT_EQ(statusOf(idle[static_cast<std::size_t>(i)]->readToEnd()), "HTTP/1.1 408") << i;
    }
    RawSocket last(running.path());
    EXPECT_EQ(statusOf(newer.front()->readToEnd()), "HTTP/1.1 408");
    newer.front() = std::make_unique<RawSocket>(running.path()); // cuts the next one
    EXPECT_EQ(statusOf(newer[1]->readToEnd()), "HTTP/1.1 408");
    newer.erase(newer.begin() + 1);

    for (auto& client : newer) {
        client->send(kStatus);
        EXPECT_EQ(statusOf(client->readToEnd()), "HTTP/1.1 200");
    }
    last.send(kStatus);
    EXPECT_EQ(statusOf(last.readToEnd()), "HTTP/1.1 200");
}

TEST(Server, EveryReadingThreadAnswersQuickRoutesWhileEveryWorkerIsBusy)
{
    ServerLimits limits;
    limits.readers = 3;
    limits.workers = 1;
    RunningServer running(limits);
    ASSERT_TRUE(running.serving());
    RawSocket slow(running.path());
    slow.send("GET /v1/slow HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(running.slowGate().awaitEntered(1));

    // A quick request holds the thread answering it until every reading thread answers one; a new
    // client wakes a thread that is free, so clients come until all three are held together.
    running.together().expect(3);
    std::vector<std::unique_ptr<RawSocket>> clients;
    for (int i = 0; i < 200 && !running.together().met(); ++i) {
        clients.push_back(std::make_unique<RawSocket>(running.path()));
        clients.back()->send("GET /v1/together HTTP/1.1\r\n\r\n");
    }
    EXPECT_EQ(running.together().threads(), 3u);
    for (auto& client : clients) {
        const std::string reply = client->readToEnd();
        EXPECT_TRUE(reply.ends_with("\r\n\r\ntogether")) << reply;
    }
    EXPECT_EQ(running.slowAnswered(), 0);
    running.slowGate().open();
    EXPECT_EQ(statusOf(slow.readToEnd()), "HTTP/1.1 200");
}

} // namespace
} // namespace pindrel::test
