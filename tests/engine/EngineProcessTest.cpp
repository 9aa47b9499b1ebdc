// The engine as a process: version, one engine per socket, owner-only socket and folder, clean stop,
// and requests that are not well-formed.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/RawSocket.h"

#include "client/core/DaemonClient.h"
#include "client/overview/OverviewRoutes.h"
#include "client/status/StatusRoutes.h"
#include "tests/support/WaitLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <vector>

namespace pindrel::test {
namespace {

// The output is trimmed first, so a closing line break is allowed but a space within the version
// is not.
TEST(EngineProcess, VersionIsOneShortLineAndExitsZero)
{
    QProcess p;
    p.start(PINDREL_ENGINE_BINARY, {"--version"});
    ASSERT_TRUE(p.waitForFinished(pindrel::test::kWaitLimitMs));
    EXPECT_EQ(p.exitCode(), 0);
    const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LE(line.size(), 64);
    EXPECT_FALSE(line.contains(' '));
}

// The second engine is started while the first still holds the socket. It has to exit by itself
// with an error, and the first must go on serving.
TEST(EngineProcess, SocketAndFolderAreOwnerOnlyAndASecondEngineIsRefused)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    struct stat info {};
    ASSERT_EQ(::stat(engine.socketPath().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder is everything before the last slash of the socket path.
    const std::string folder = engine.socketPath().substr(0, engine.socketPath().rfind('/'));
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    QProcess second;
    second.setProcessEnvironment(engine.environment());
    second.start(PINDREL_ENGINE_BINARY, {"--socket", QString::fromStdString(engine.socketPath())});
    ASSERT_TRUE(second.waitForFinished(pindrel::test::kWaitLimitMs));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).startsWith("pindreld: "));

    EXPECT_NO_THROW(status(DaemonClient(engine.socketPath())));
    EXPECT_EQ(engine.stop(), 0);
    // A clean stop also removes the socket file, so the path must no longer exist.
    EXPECT_NE(::access(engine.socketPath().c_str(), F_OK), 0);
}

TEST(EngineProcess, MalformedRequestsAreAnsweredOrClosedAndServingGoesOn)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    // Each case pairs raw bytes with the start of the expected reply. The third promises 50 bytes
    // of body and sends four. The last sends exactly the five bytes it promises, and they are
    // valid JSON, but an array where the route takes an object.
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"\x01\x02garbage\r\n\r\n", "HTTP/1.1 400"},
        {"GET /v1/status HTTP/1.1\r\nX: " + std::string(100000, 'a') + "\r\n\r\n", "HTTP/1.1 413"},
        {"POST /v1/projects HTTP/1.1\r\nContent-Length: 50\r\n\r\n{\"na", "HTTP/1.1 400"},
        {"GET /v1/nothing-here HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        {"POST /v1/projects HTTP/1.1\r\nContent-Length: 5\r\n\r\n[1,2]", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        const std::string reply = exchangeRaw(engine.socketPath(), c.bytes);
        // An empty reply passes, since the engine may close the connection without answering.
        if (!reply.empty()) {
            EXPECT_EQ(reply.substr(0, c.expected.size()), c.expected) << reply;
        }
        // An ordinary call after each case shows that the bad request did not take the engine
        // down.
        EXPECT_NO_THROW(status(DaemonClient(engine.socketPath())));
    }
    const std::string unknown = exchangeRaw(engine.socketPath(), "GET /v1/nothing-here HTTP/1.1\r\n\r\n");
    EXPECT_NE(unknown.find("\"code\""), std::string::npos);
    EXPECT_NE(unknown.find("\"recoverable\""), std::string::npos);
}

// The error message repeats the project id, which makes it a probe for how the query value was
// decoded: it must hold the same bytes that went in.
TEST(EngineProcess, RawUtf8InAQueryValueReachesTheRouteDecoded)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath(), std::chrono::seconds(5));
    const std::string name = "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";
    // The client keeps the letters raw and encodes only the space.
    ASSERT_EQ(DaemonClient::escape(name), "caf\xC3\xA9%20\xE6\x97\xA5\xE6\x9C\xAC");
    try {
        overview(client, name);
        FAIL() << "an unknown project was found";
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        ASSERT_NE(rejected, nullptr) << e.what();
        EXPECT_EQ(rejected->error.code, "project_not_found");
        EXPECT_EQ(rejected->error.message, "No project has the id " + name + ".");
    }
    // With every special byte percent-encoded, the same name must come out as with the raw letters
    // above.
    const std::string encoded =
        exchangeRaw(engine.socketPath(), "GET /v1/overview?project=caf%C3%A9%20%E6%97%A5%E6%9C%AC HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusOf(encoded), "HTTP/1.1 404");
    EXPECT_NE(encoded.find("No project has the id " + name + "."), std::string::npos) << encoded;
    // The byte E9 on its own is not valid UTF-8, so the request is refused as malformed before any
    // project is looked up.
    EXPECT_EQ(statusOf(exchangeRaw(engine.socketPath(), "GET /v1/overview?project=caf\xE9 HTTP/1.1\r\n\r\n")),
              "HTTP/1.1 400");
}

// Clients that send nothing and clients that stop halfway are kept open together, through both the
// ordinary calls and the stop.
TEST(EngineProcess, IdleAndHalfSentClientsNeitherStarveOthersNorDelayAStop)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int i = 0; i < 64; ++i)
        held.push_back(std::make_unique<RawSocket>(engine.socketPath()));
    // The head announces 8,000,000 bytes and only 100,000 follow, so the engine is left waiting
    // for the rest of each of these eight bodies.
    const std::string bigHead = "POST /v1/projects HTTP/1.1\r\nContent-Length: 8000000\r\n\r\n";
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::make_unique<RawSocket>(engine.socketPath()));
        held.back()->send(bigHead + std::string(100000, 'a'));
    }
    const DaemonClient client(engine.socketPath(), std::chrono::seconds(3));
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(status(client));

    ::kill(static_cast<pid_t>(engine.process().processId()), SIGTERM);
    // All 72 sockets are still open on this side, so an exit within the limit shows that the stop
    // does not wait for clients to leave.
    EXPECT_TRUE(engine.process().waitForFinished(pindrel::test::kWaitLimitMs));
    EXPECT_EQ(engine.process().exitCode(), 0);
    // The engine must have closed each connection, either without a word or with a 503. Any other
    // status would mean that an unfinished request was handled as a whole one.
    for (auto& socket : held) {
        const std::string reply = socket->readToEnd();
        EXPECT_TRUE(socket->closedByPeer());
        EXPECT_TRUE(reply.empty() || statusOf(reply) == "HTTP/1.1 503") << reply.substr(0, 200);
    }
}

} // namespace
} // namespace pindrel::test
