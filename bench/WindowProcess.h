#pragma once
// What the benchmarks that start a window program and watch it from outside share: the process's CPU time by
// thread, the frames its scene graph's render loop logs, and a measured span cut into timed windows.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QString>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pindrel::bench {

/// An integer from the environment, or `fallback` where it is not set.
inline int envInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

/// Runs the event loop for `ms` milliseconds (none when it is not positive).
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

/// CPU time in ms of a process by the part of the window's work its threads do.
struct ThreadCpu {
    double gui = 0;
    double render = 0; ///< the scene graph's render thread
    double raster = 0; ///< Mesa llvmpipe's rasteriser threads
    double other = 0;  ///< the rest, and the helper programs the process ran and reaped

    double total() const { return gui + render + raster + other; }
    ThreadCpu operator-(const ThreadCpu& o) const
    {
        return {gui - o.gui, render - o.render, raster - o.raster, other - o.other};
    }
    ThreadCpu operator*(double factor) const
    {
        return {gui * factor, render * factor, raster * factor, other * factor};
    }
};

/// Reads a process's threads' run times to the nanosecond (the clock ticks of /proc/<pid>/stat would make one
/// tick of 10 ms a fifth of a point in a 5 s window) and keeps them by thread, so that a thread that ended still
/// counts what it had run at the last reading; the helper programs it ran and reaped count in clock ticks.
class ProcessCpu {
public:
    explicit ProcessCpu(qint64 pid) : pid_(pid) {}

    ThreadCpu read()
    {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid_));
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
            QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
            if (!stat.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly))
                continue;
            Thread& t = threads_[tid];
            t.ms = stat.readAll().split(' ').value(0).toDouble() / 1e6;
            t.name = comm.readAll().trimmed();
        }
        ThreadCpu out;
        for (auto t = threads_.cbegin(); t != threads_.cend(); ++t) {
            if (t.key().toLongLong() == pid_)
                out.gui += t->ms;
            else if (t->name.startsWith("QSGRenderThread"))
                out.render += t->ms;
            else if (t->name.startsWith("llvmpipe"))
                out.raster += t->ms;
            else
                out.other += t->ms;
        }
        std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (const auto close = text.rfind(')'); close != std::string::npos) {
            std::istringstream in(text.substr(close + 2));
            std::vector<std::string> f;
            for (std::string field; in >> field;)
                f.push_back(field);
            // cutime and cstime are fields 16 and 17; the list starts at field 3.
            if (f.size() >= 15)
                children_ = (std::stod(f[13]) + std::stod(f[14])) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
        }
        out.other += children_;
        return out;
    }

private:
    struct Thread {
        double ms = 0;
        QByteArray name;
    };
    qint64 pid_;
    QMap<QString, Thread> threads_;
    double children_ = 0;
};

/// Counts the frames a window program draws, from its scene graph's render loop log on its standard error,
/// while counting.
class RenderLoopFrames {
public:
    /// Turns the render loop's log on in the environment the program will be started with.
    static void logIn(QProcessEnvironment& env)
    {
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}|%{message}"));
    }

    explicit RenderLoopFrames(QProcess& process) : process_(process)
    {
        QObject::connect(&process, &QProcess::readyReadStandardError, &process, [this] {
            pending_ += process_.readAllStandardError();
            for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
                const QByteArray line = pending_.left(end);
                pending_.remove(0, end + 1);
                if (counting_ && line.startsWith("qt.scenegraph.time.renderloop|") && line.contains("rendered"))
                    ++frames_;
            }
        });
    }

    void setCounting(bool counting) { counting_ = counting; }
    int frames() const { return frames_; }

private:
    QProcess& process_;
    QByteArray pending_;
    bool counting_ = false;
    int frames_ = 0;
};

/// A measured span: the process's CPU over it, its share of a core in each timed window and over the whole.
struct TimedSpan {
    std::vector<double> windowShares; ///< % of a core in each window
    double share = 0;                 ///< % of a core over the span
    double seconds = 0;               ///< the span's wall time
    ThreadCpu used;                   ///< CPU ms over the span, by thread
};

/// Measures `seconds` of `cpu` in windows of `windowSeconds`, the event loop running meanwhile, counting
/// `frames` over the span.
inline TimedSpan timedSpan(ProcessCpu& cpu, RenderLoopFrames& frames, int seconds, int windowSeconds)
{
    TimedSpan span;
    frames.setCounting(true);
    QElapsedTimer wall;
    wall.start();
    const ThreadCpu start = cpu.read();
    double last = start.total();
    qint64 lastAt = 0;
    ThreadCpu now = start;
    for (int at = windowSeconds; at <= seconds; at += windowSeconds) {
        spin(int(at * 1000 - wall.elapsed()));
        now = cpu.read();
        const qint64 nowAt = wall.elapsed();
        span.windowShares.push_back((now.total() - last) / double(nowAt - lastAt) * 100.0);
        last = now.total();
        lastAt = nowAt;
    }
    frames.setCounting(false);
    span.used = now - start;
    span.seconds = double(lastAt) / 1e3;
    span.share = span.used.total() / double(lastAt) * 100.0;
    return span;
}

/// Asks a window program to end, and ends it when it does not.
inline void endProcess(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

/// A span measured in a window program: its CPU and the frames it drew.
struct WindowSpan {
    TimedSpan span;
    int frames = 0;
};

/// Starts `program` in `process` (its environment and channels set), lets it settle for `settleSeconds`,
/// measures `seconds` of it in windows of `windowSeconds`, then ends it; nothing when it did not start or
/// ended early.
inline std::optional<WindowSpan> measureWindowProgram(QProcess& process, const QString& program,
                                                      const QStringList& arguments, int settleSeconds, int seconds,
                                                      int windowSeconds)
{
    RenderLoopFrames frames(process);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return std::nullopt;
    }
    ProcessCpu cpu(process.processId());
    spin(settleSeconds * 1000);
    if (process.state() != QProcess::Running) {
        std::fprintf(stderr, "%s ended early\n", qPrintable(program));
        return std::nullopt;
    }
    WindowSpan measured{timedSpan(cpu, frames, seconds, windowSeconds), 0};
    measured.frames = frames.frames();
    endProcess(process);
    return measured;
}

} // namespace pindrel::bench
