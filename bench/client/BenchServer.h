#pragma once
// A minimal engine for benchmarks: a child process that answers every request on a Unix socket with the
// same bytes and closes, as the real engine does from its own process.

#include <sys/types.h>

#include <string>

namespace pindrel::bench {

class BenchServer {
public:
    explicit BenchServer(std::string reply);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
    pid_t child_ = -1;
};

/// A complete HTTP reply with Content-Length.
std::string httpReply(const std::string& body);

/// The bare floor: connect, write the request, read to end of stream in 1 MiB pieces into a buffer that
/// grows without zero-filling. Returns the number of bytes read; the bytes stay in `into`.
struct BareBuffer {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    BareBuffer() = default;
    BareBuffer(const BareBuffer&) = delete;
    BareBuffer& operator=(const BareBuffer&) = delete;
    ~BareBuffer();
};
std::size_t bareExchange(const std::string& path, const std::string& request, BareBuffer& into);

} // namespace pindrel::bench
