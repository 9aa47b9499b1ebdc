#pragma once
// The clients still sending their request, over every reading thread, oldest first: at the connection
// limit the oldest is cut to make room, whichever thread reads it. The lock also orders accepts, so
// "oldest" is the order in which clients were taken from the listening socket.

#include "engine/server/Connection.h"

#include <cstddef>
#include <memory>
#include <mutex>

namespace pindrel::engine {

class WaitingClients {
public:
    std::mutex& mutex() { return mutex_; }

    /// Clients cut but not closed yet: they still hold a place that is already given to another.
    std::size_t cutOpenLocked() const { return cutOpen_; }
    /// Queues a client just accepted, as the newest.
    void pushLocked(Connection& c);
    /// Takes the oldest client out of the queue and marks it cut; nullptr when none is waiting.
    Connection* cutOldestLocked();
    /// Takes the client out of the queue (its request is whole, or it is answered otherwise); true
    /// when another thread cut it first.
    bool leave(Connection& c);
    /// Closes a client that was cut, giving back its place.
    void closeCut(std::unique_ptr<Connection> c);

private:
    void unlinkLocked(Connection& c);

    std::mutex mutex_;
    Connection* oldest_ = nullptr;
    Connection* newest_ = nullptr;
    std::size_t cutOpen_ = 0;
};

} // namespace pindrel::engine
