#pragma once
// What both start-up probes print as their window comes up, one line per moment: "<moment> <resident kB>
// <peak kB> <CPU ms> <page faults>", the CPU of all the process's threads since it started and the pages it has
// first touched (on a virtual machine a first touch is dear: the faults tell how much of a start is memory
// made, not work done). The moments:
//   frame    the first frame presented, which on a real display can come before the window is on the screen;
//   shown    the first frame drawn while the window is exposed (mapped) with its content in place;
//   settled  the first frame drawn exposed once the window's first readings are in (where a probe has any).
// The probe exits after its last moment.
#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>

#include <sys/resource.h>

namespace pindrel::bench {

inline long statusField(const char* name)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').first().toLong();
    return -1;
}

inline void printMoment(const char* moment)
{
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %ld %ld %.2f %ld\n", moment, statusField("VmRSS:"), statusField("VmHWM:"),
                double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6, usage.ru_minflt + usage.ru_majflt);
    std::fflush(stdout);
}

/// Watches a window from its first frame to the last moment a probe asks for. `content` and `settled` are read
/// on the GUI thread; a frame is marked when its scene was synchronised after the condition held, and printed
/// when that frame is presented (on the thread that presents it).
class FrameMoments : public QObject {
public:
    FrameMoments(QQuickWindow* window, std::function<bool()> content, std::function<bool()> settled = {})
        : QObject(window), window_(window), content_(std::move(content)), settled_(std::move(settled))
    {
        QObject::connect(window, &QQuickWindow::afterAnimating, this, &FrameMoments::check);
        // A condition that comes true between frames asks for one: the picture that shows it.
        poll_.setInterval(2);
        QObject::connect(&poll_, &QTimer::timeout, this, &FrameMoments::check);
        poll_.start();
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] {
            for (Moment& m : moments_)
                if (m.armed.load() && !m.synced.load())
                    m.synced = true;
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            if (!firstPrinted_.exchange(true))
                printMoment("frame");
            for (Moment& m : moments_)
                if (m.synced.load() && !m.printed.exchange(true))
                    printMoment(m.name);
            if (moments_[0].printed.load() && (!settled_ || moments_[1].printed.load()))
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                          Qt::QueuedConnection);
        }, Qt::DirectConnection);
    }

private:
    struct Moment {
        const char* name;
        std::atomic<bool> armed{false};
        std::atomic<bool> synced{false};
        std::atomic<bool> printed{false};
    };

    void check()
    {
        if (!window_->isExposed() || !content_())
            return;
        bool asked = false;
        if (!moments_[0].armed.exchange(true))
            asked = true;
        if (settled_ && settled_() && !moments_[1].armed.exchange(true))
            asked = true;
        if (asked)
            window_->update();
        if (moments_[0].armed && (!settled_ || moments_[1].armed))
            poll_.stop();
    }

    QQuickWindow* window_;
    std::function<bool()> content_;
    std::function<bool()> settled_;
    QTimer poll_;
    std::atomic<bool> firstPrinted_{false};
    Moment moments_[2] = {{"shown"}, {"settled"}};
};

} // namespace pindrel::bench
