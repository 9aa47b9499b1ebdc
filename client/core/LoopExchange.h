#pragma once
// One small exchange with the engine driven by the calling thread's event loop: connect, write and read
// never block (a step that would wait for the socket waits for its notifier instead), so a short reply
// comes back without a hop to another thread and without waiting for an idle core.

#include "client/core/Outcome.h"
#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"
#include "client/core/SocketTransport.h"

#include <cstddef>
#include <functional>
#include <stop_token>

class QObject;

namespace pindrel {

/// The largest reply an exchange on the event loop reads; a larger one fails as malformed. Only routes
/// with short replies go this way.
inline constexpr std::size_t kLoopReplyBytes = std::size_t{256} << 10;

/// Sends `request` to `transport`'s socket with its time-out and reply ceiling, and calls `done` on this
/// thread from its event loop (never within this call) with the reply or the `DaemonException` the
/// blocking exchange would have thrown (`EncodingError` for an unsafe request line). When `owner` is
/// destroyed or `stop` is requested first, the socket is closed and `done` is never called; a null owner
/// runs the exchange and drops its result. Called on `owner`'s thread, which must run an event loop.
void startLoopExchange(QObject* owner, std::stop_token stop, const SocketTransport& transport, RawRequest request,
                       std::function<void(Outcome<RawResponse>)> done);

} // namespace pindrel
