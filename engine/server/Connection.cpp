#include "engine/server/Connection.h"

#include "engine/server/WaitingClients.h"

namespace pindrel::engine {

Connection::~Connection()
{
    if (queued && waiting)
        waiting->leave(*this);
    releaseBody();
    // The place is free before the peer can see the end, so that a client that saw it and connects
    // again finds it free.
    --open_;
    ::close(fd); // the only reference (no child holds it): the peer sees the end at once
}

} // namespace pindrel::engine
