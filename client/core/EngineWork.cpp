#include "client/core/EngineWork.h"

#include "client/core/EngineWorkInFlight.h"
#include "client/core/WorkerPool.h"

#include <QCoreApplication>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pindrel {
namespace {

/// The pool's threads decode replies of megabytes into many small records, and the GUI thread frees them a
/// moment later. By default the C library hands a heap's free top back to the system at once, so that every
/// large reply faults all its memory in again (a 5 MB reply took 80-100 ms more to decode that way than on a
/// heap that keeps it). Freed memory up to the trim threshold stays for the next reply. Fixing that threshold
/// also fixes the one above which a block gets its own mapping, so it is raised with it: the window's frames
/// and replies of a few MB are then taken from the heap too, rather than mapped and faulted in anew each time.
void keepFreedHeapTops()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

WorkerPool& enginePool()
{
    // Never destroyed: work still running at exit ends with the process.
    static auto* pool = [] {
        keepFreedHeapTops();
        return new WorkerPool(32, std::chrono::seconds(30));
    }();
    return *pool;
}

std::atomic<std::size_t> jobsInFlight_{0};

const QEvent::Type kEngineJobEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Receives finished jobs on the thread that started them. The owner itself is never posted to: it may be
// destroyed on its thread while a worker posts, and only its own thread can tell.
class JobRelay : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kEngineJobEvent)
            return QObject::event(e);
        static_cast<enginework::EngineJob*>(e)->deliver();
        --jobsInFlight_;
        return true;
    }
};

JobRelay* threadRelay()
{
    // One per thread that starts work, kept for the thread's life (results may still be on their way).
    thread_local auto* relay = new JobRelay;
    return relay;
}

} // namespace

void startEngineWork(std::function<void()> task) { enginePool().start(std::move(task)); }

namespace enginework {

EngineJob::EngineJob() : QEvent(kEngineJobEvent) {}

void startEngineJob(std::unique_ptr<EngineJob> job)
{
    JobRelay* relay = threadRelay();
    ++jobsInFlight_;
    // The pool's task holds only two pointers, small enough to travel without an allocation of its own.
    enginePool().start([relay, raw = job.release()] {
        std::unique_ptr<EngineJob> owned(raw);
        if (owned->run())
            QCoreApplication::postEvent(relay, owned.release());
        else
            --jobsInFlight_;
    });
}

std::size_t jobsInFlight() { return jobsInFlight_; }
void countJobStarted() { ++jobsInFlight_; }
void countJobEnded() { --jobsInFlight_; }

} // namespace enginework
} // namespace pindrel
