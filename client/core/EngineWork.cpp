#include "client/core/EngineWork.h"

namespace pindrel {

QThreadPool& engineWorkPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(32);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

} // namespace pindrel
