#include "client/core/EngineWork.h"

#include "client/core/WorkerPool.h"

namespace pindrel {

void startEngineWork(std::function<void()> task)
{
    // Never destroyed: work still running at exit ends with the process.
    static auto* pool = new WorkerPool(32, std::chrono::seconds(30));
    pool->start(std::move(task));
}

} // namespace pindrel
