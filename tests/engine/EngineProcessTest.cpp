// The engine as a process: version, one engine per socket, owner-only socket and folder, clean stop,
// and requests that are not well-formed.

#include "tests/engine/EngineProcess.h"

#include "client/core/DaemonClient.h"
#include "client/status/StatusRoutes.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace pindrel::test {
namespace {

std::string exchangeRaw(const std::string& path, const std::string& bytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "connect failed";
    }
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return reply;
}

TEST(EngineProcess, VersionIsOneShortLineAndExitsZero)
{
    QProcess p;
    p.start(PINDREL_ENGINE_BINARY, {"--version"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LE(line.size(), 64);
    EXPECT_FALSE(line.contains(' '));
}

TEST(EngineProcess, SocketAndFolderAreOwnerOnlyAndASecondEngineIsRefused)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    struct stat info {};
    ASSERT_EQ(::stat(engine.socketPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string folder = engine.socketPath().substr(0, engine.socketPath().rfind('/'));
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    QProcess second;
    second.setProcessEnvironment(engine.environment());
    second.start(PINDREL_ENGINE_BINARY, {"--socket", QString::fromStdString(engine.socketPath())});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).startsWith("pindreld: "));

    EXPECT_NO_THROW(status(DaemonClient(engine.socketPath())));
    EXPECT_EQ(engine.stop(), 0);
    EXPECT_NE(::access(engine.socketPath().c_str(), F_OK), 0);
}

TEST(EngineProcess, MalformedRequestsAreAnsweredOrClosedAndServingGoesOn)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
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
        if (!reply.empty()) {
            EXPECT_EQ(reply.substr(0, c.expected.size()), c.expected) << reply;
        }
        EXPECT_NO_THROW(status(DaemonClient(engine.socketPath())));
    }
    const std::string unknown = exchangeRaw(engine.socketPath(), "GET /v1/nothing-here HTTP/1.1\r\n\r\n");
    EXPECT_NE(unknown.find("\"code\""), std::string::npos);
    EXPECT_NE(unknown.find("\"recoverable\""), std::string::npos);
}

} // namespace
} // namespace pindrel::test
