#pragma once
// A client of the engine's socket that speaks raw bytes: for requests no real client sends, clients
// that stall, and clients that never read.

#include "tests/support/WaitLimit.h"

#include <chrono>
#include <string>
#include <string_view>

namespace pindrel::test {

class RawSocket {
public:
    /// Connects (blocking); `connected()` says whether it did.
    explicit RawSocket(const std::string& path);
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return fd_ >= 0; }
    /// Sends every byte it can; false once the peer refuses more.
    bool send(std::string_view bytes);
    /// Says no more bytes will come (the peer reads end of stream).
    void finishSending();
    /// Reads what has arrived, at most `upTo` bytes, waiting for at least one; empty once the peer has closed
    /// or the time is up. The time only ends a failing test.
    std::string receiveSome(std::size_t upTo, std::chrono::milliseconds limit = std::chrono::seconds(60));
    /// The kernel's send buffer of a socket like this one, which is also what the server's side of it
    /// holds before a reply waits for the reader.
    std::size_t sendBufferBytes() const;
    /// Reads until the peer closes or the time is up; what arrived. The time only ends a failing test.
    std::string readToEnd(std::chrono::milliseconds limit = kWaitLimit);
    /// Waits, reading nothing, until the peer has closed; false if it has not within the time.
    bool awaitHangUp(std::chrono::milliseconds limit = kWaitLimit);
    /// Whether the peer closed within the time.
    bool closedByPeer() const { return closed_; }

private:
    int fd_ = -1;
    bool closed_ = false;
};

/// One whole exchange: connect, send, finish sending, read to the end.
std::string exchangeRaw(const std::string& path, std::string_view bytes);

/// "HTTP/1.1 503" and the like: the reply's first 12 bytes.
std::string statusOf(const std::string& reply);

} // namespace pindrel::test
