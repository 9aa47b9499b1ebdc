// The engine the window starts is the window's child and ends with it, however the window ends; an engine
// that was already running (the login agent's) is adopted and runs on. The real window program and the real
// engine, under an offscreen display with no session bus.

#include "client/core/DaemonClient.h"
#include "client/status/StatusRoutes.h"
#include "tests/support/WaitLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

class Session {
public:
    Session()
    {
        QDir().mkpath(home());
        QDir().mkpath(root_.path() + "/state");
    }
    QString home() const { return root_.path() + "/home"; }
    std::string socketPath() const
    {
        return home().toStdString() + "/.local/share/org.pindrel.desktop/pindreld.sock";
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.insert("XDG_CONFIG_HOME", home() + "/.config");
        env.insert("XDG_DATA_HOME", home() + "/.local/share");
        env.insert("PINDREL_STATE_DIR", root_.path() + "/state");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // No session bus: the window runs unguarded and asks no desktop service.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root_.path() + "/no-bus");
        env.remove("INVOCATION_ID");
        return env;
    }
    bool engineAnswers() const
    {
        try {
            status(DaemonClient(socketPath(), 2s));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    QTemporaryDir root_;
};

/// What /proc says of a process: its parent, its command name and whether it has ended (a zombie, not yet
/// reaped by its parent).
struct ProcessInfo {
    pid_t parent = 0;
    QString name;
    bool ended = false;
};

std::optional<ProcessInfo> processInfo(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> rest = text.mid(close + 2).split(' ');
    if (rest.size() < 2)
        return std::nullopt;
    const bool ended = rest[0] == "Z" || rest[0] == "X";
    return ProcessInfo{static_cast<pid_t>(rest[1].toInt()), QString::fromUtf8(text.mid(open + 1, close - open - 1)), ended};
}

/// The engine the window started: its child "pindreld" that serves (not the version probe, running or ended).
std::optional<pid_t> childEngineOf(pid_t parent)
{
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool number = false;
        const pid_t pid = it.next().section('/', -1).toInt(&number);
        if (!number)
            continue;
        const auto info = processInfo(pid);
        // A probe that has ended but is not reaped yet keeps its name and loses its command line: on a busy
        // machine the window reaps it late, and it must not pass for an engine.
        if (!info || info->ended || info->parent != parent || info->name != QLatin1String("pindreld"))
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray arguments = command.readAll();
        if (!arguments.isEmpty() && !arguments.contains("--version"))
            return pid;
    }
    return std::nullopt;
}

/// Waits on the process itself (a pidfd) up to `limit`; true once it has ended.
bool endsWithin(pid_t pid, std::chrono::milliseconds limit)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return errno == ESRCH;
    pollfd ready{fd, POLLIN, 0};
    int n = -1;
    do {
        n = ::poll(&ready, 1, static_cast<int>(limit.count()));
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    // Orphans come to us (see the fixture): reap it so that no zombie is left.
    ::waitpid(pid, nullptr, WNOHANG);
    return n == 1;
}


/// Stands on the window's socket path and passes each connection on to the engine, counting the exchanges
/// that got an answer: the test then knows the window has asked the engine.
class Relay {
public:
    Relay(const std::string& path, std::string target) : target_(std::move(target))
    {
        QDir().mkpath(QString::fromStdString(path).section('/', 0, -2));
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 16) == 0;
        ::chmod(path.c_str(), 0600);
        thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
    }
    ~Relay()
    {
        thread_.request_stop();
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    bool ok() const { return ok_; }
    int answered() const { return answered_; }

private:
    void serve(std::stop_token stop)
    {
        while (!stop.stop_requested()) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const int engine = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, target_.c_str(), sizeof address.sun_path - 1);
            if (::connect(engine, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && pass(client, engine))
                ++answered_;
            ::close(engine);
            ::close(client);
        }
    }
    /// Copies both ways until the engine closes (it closes after every reply); true when it answered.
    static bool pass(int client, int engine)
    {
        bool answered = false;
        pollfd ends[2] = {{client, POLLIN, 0}, {engine, POLLIN, 0}};
        char buffer[65536];
        while (::poll(ends, 2, 10000) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (!(ends[i].revents & (POLLIN | POLLHUP)))
                    continue;
                const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    if (i == 1)
                        return answered;
                    ::shutdown(engine, SHUT_WR);
                    ends[0].fd = -1;
                    continue;
                }
                if (::send(ends[1 - i].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
                    return answered;
                answered = answered || i == 1;
            }
        }
        return answered;
    }

    std::string target_;
    int listener_ = -1;
    bool ok_ = false;
    std::atomic<int> answered_{0};
    std::jthread thread_;
};

class EngineLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Orphaned engines are re-parented to this test, which reaps them; no core files from the crash case.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    }
    void TearDown() override
    {
        if (window_.state() != QProcess::NotRunning) {
            window_.kill();
            window_.waitForFinished(pindrel::test::kWaitLimitMs);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    void startWindow()
    {
        window_.setProcessEnvironment(session_.environment());
        window_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        window_.setStandardOutputFile(QProcess::nullDevice());
        window_.start(QStringLiteral(PINDREL_APP_BINARY), {});
        ASSERT_TRUE(window_.waitForStarted(pindrel::test::kWaitLimitMs));
    }

    /// The engine the window started: its child, answering on the socket.
    pid_t waitForChildEngine()
    {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < deadline && window_.state() == QProcess::Running) {
            if (const auto pid = childEngineOf(static_cast<pid_t>(window_.processId())); pid && session_.engineAnswers())
                return *pid;
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

    Session session_;
    QProcess window_;
};

class ChildEngineEnds : public EngineLifetime, public ::testing::WithParamInterface<int> {};

TEST_P(ChildEngineEnds, WhenTheWindowEnds)
{
    startWindow();
    const pid_t engine = waitForChildEngine();
    ASSERT_GT(engine, 0) << "the window started no engine of its own";

    ::kill(static_cast<pid_t>(window_.processId()), GetParam());
    ASSERT_TRUE(window_.waitForFinished(pindrel::test::kWaitLimitMs));
    EXPECT_TRUE(endsWithin(engine, kWaitLimit)) << "the engine outlived the window";
    EXPECT_FALSE(session_.engineAnswers());
}

// SIGTERM from the session, SIGKILL, and a crash.
INSTANTIATE_TEST_SUITE_P(Signals, ChildEngineEnds, ::testing::Values(SIGTERM, SIGKILL, SIGABRT),
                         [](const auto& signal) { return std::string(sigabbrev_np(signal.param)); });

TEST_F(EngineLifetime, ARelaunchedWindowStartsAnEngineAgain)
{
    startWindow();
    const pid_t first = waitForChildEngine();
    ASSERT_GT(first, 0);
    ::kill(static_cast<pid_t>(window_.processId()), SIGKILL);
    ASSERT_TRUE(window_.waitForFinished(pindrel::test::kWaitLimitMs));
    ASSERT_TRUE(endsWithin(first, kWaitLimit));

    startWindow();
    const pid_t second = waitForChildEngine();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
}

TEST_F(EngineLifetime, AnEngineAlreadyRunningIsAdoptedAndOutlivesTheWindow)
{
    // Started on its own, as the login agent starts it; the window reaches it through the relay.
    const std::string enginePath = session_.home().toStdString() + "/agent.sock";
    QProcess engine;
    engine.setProcessEnvironment(session_.environment());
    engine.start(QStringLiteral(PINDREL_ENGINE_BINARY), {"--socket", QString::fromStdString(enginePath)});
    ASSERT_TRUE(engine.waitForStarted(pindrel::test::kWaitLimitMs));
    const auto answers = [&] {
        try {
            status(DaemonClient(enginePath, 2s));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!answers() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(answers());
    Relay relay(session_.socketPath(), enginePath);
    ASSERT_TRUE(relay.ok());

    startWindow();
    // The window's first poll found the engine: it starts none of its own from then on.
    deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (relay.answered() == 0 && std::chrono::steady_clock::now() < deadline && window_.state() == QProcess::Running)
        std::this_thread::sleep_for(100ms);
    ASSERT_GT(relay.answered(), 0);
    EXPECT_FALSE(childEngineOf(static_cast<pid_t>(window_.processId())));

    ::kill(static_cast<pid_t>(window_.processId()), SIGTERM);
    ASSERT_TRUE(window_.waitForFinished(pindrel::test::kWaitLimitMs));
    EXPECT_EQ(engine.state(), QProcess::Running);
    EXPECT_TRUE(answers());
    engine.terminate();
    EXPECT_TRUE(engine.waitForFinished(pindrel::test::kWaitLimitMs));
}

TEST(EngineLifetimeSupport, AnEndedChildNamedLikeTheEngineIsNotTakenForIt)
{
    // The window's version probe, ended and not yet reaped: a copy of a program that exits at once, named as
    // the engine, left a zombie until the test reaps it.
    QTemporaryDir folder;
    const QString probe = folder.filePath(QStringLiteral("pindreld"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), probe));
    const QByteArray path = probe.toLocal8Bit();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(path.constData(), "pindreld", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(ended.si_status, 0);
    EXPECT_FALSE(childEngineOf(::getpid()));
    ::waitpid(child, nullptr, 0);
}

} // namespace
} // namespace pindrel::test
