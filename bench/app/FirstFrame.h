#pragma once
// What both start-up probes print when their window draws its first frame: "frame <resident kB> <peak kB>
// <CPU ms> <page faults>", the CPU of all the process's threads since it started and the pages it has first
// touched, after which the probe exits. On a virtual machine a first touch is dear: the faults tell how much
// of a start is memory made, not work done.
#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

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

inline void reportOnFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        timespec cpu{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("frame %ld %ld %.2f %ld\n", statusField("VmRSS:"), statusField("VmHWM:"),
                    double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6, usage.ru_minflt + usage.ru_majflt);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
}

} // namespace pindrel::bench
