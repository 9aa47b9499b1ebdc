#pragma once
// A minimal engine for benchmarks: answers every request on a Unix socket with the same bytes and closes.

#include <atomic>
#include <string>
#include <thread>

namespace pindrel::bench {

class BenchServer {
public:
    explicit BenchServer(std::string reply);
    ~BenchServer();
    const std::string& path() const { return path_; }

private:
    void serve();

    std::string reply_;
    std::string dir_;
    std::string path_;
    int listenFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

/// A complete HTTP reply with Content-Length.
std::string httpReply(const std::string& body);
/// The bare baseline: connect, write the request, read to end of stream; returns the bytes read.
std::string bareExchange(const std::string& path, const std::string& request);

} // namespace pindrel::bench
