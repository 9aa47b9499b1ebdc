#pragma once

#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"
#include "client/core/SocketTransport.h"

#include <functional>

namespace pindrel {

/// An engine call with a short reply, as data: where and what to send, and how to read the reply into
/// T (throwing as the blocking call would). Run on the caller's event loop by `EngineJobs::run`.
template <class T>
struct QuickCall {
    SocketTransport transport;
    RawRequest request;
    std::function<T(const RawResponse&)> read;
};

} // namespace pindrel
