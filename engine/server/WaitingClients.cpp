#include "engine/server/WaitingClients.h"

namespace pindrel::engine {

void WaitingClients::pushLocked(Connection& c)
{
    c.waiting = this;
    c.queued = true;
    c.linked = true;
    c.older = newest_;
    c.newer = nullptr;
    (newest_ ? newest_->newer : oldest_) = &c;
    newest_ = &c;
}

Connection* WaitingClients::cutOldestLocked()
{
    Connection* c = oldest_;
    if (!c)
        return nullptr;
    unlinkLocked(*c);
    c->cut = true;
    ++cutOpen_;
    return c;
}

bool WaitingClients::leave(Connection& c)
{
    c.queued = false;
    std::lock_guard lock(mutex_);
    if (!c.linked)
        return c.cut;
    unlinkLocked(c);
    return false;
}

void WaitingClients::closeCut(std::unique_ptr<Connection> c)
{
    c->queued = false; // already out of the queue
    // Closed under the lock, so that an accept never counts its place both as taken and as cut.
    std::lock_guard lock(mutex_);
    --cutOpen_;
    c.reset();
}

void WaitingClients::unlinkLocked(Connection& c)
{
    (c.older ? c.older->newer : oldest_) = c.newer;
    (c.newer ? c.newer->older : newest_) = c.older;
    c.older = c.newer = nullptr;
    c.linked = false;
}

} // namespace pindrel::engine
