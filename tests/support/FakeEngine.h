#pragma once
// A scripted engine for tests: listens on a Unix socket in a temporary folder, records every request it
// receives, and answers from a handler (canned bytes plus what to do with the connection).

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pindrel::test {

/// How long a test's client waits for a fake engine's reply. Only a bound that ends a broken test: a test
/// that holds a reply while it draws must not see it time out on a loaded machine. Tests of time-outs set
/// their own.
inline constexpr std::chrono::seconds clientLimit{120};

struct ReceivedRequest {
    std::string raw;    // every byte received
    std::string method;
    std::string target; // path and query
    std::string body;
};

enum class AfterReply {
    Close,     // close after the reply (the engine's normal behaviour)
    KeepOpen,  // leave the connection open
    Reset,     // reply without reading the request, then close: the client's read fails with a reset
};

struct ScriptedReply {
    std::string bytes;              // written as they are
    AfterReply after = AfterReply::Close;
    bool readRequestFirst = true;   // false: answer (or close) without reading
    std::chrono::milliseconds delay{0};
};

class FakeEngine {
public:
    using Handler = std::function<ScriptedReply(const ReceivedRequest&)>;

    FakeEngine();
    ~FakeEngine();

    /// Socket path of this engine.
    std::string path() const { return path_; }
    void setHandler(Handler handler);
    /// Replies with `status` and a JSON `body` to everything.
    void replyJson(int status, std::string body);
    std::vector<ReceivedRequest> requests() const;
    /// "METHOD target" of every request, in order of arrival.
    std::vector<std::string> sent() const;
    /// How many requests were "METHOD target".
    int count(const std::string& methodAndTarget) const;
    ReceivedRequest lastRequest() const;
    /// Builds a complete reply with Content-Length.
    static std::string reply(int status, const std::string& body, const std::string& contentType = "application/json");

private:
    void serve();
    void handle(int fd);

    QTemporaryDir dir_;
    std::string path_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<ReceivedRequest> requests_;
    std::vector<std::thread> workers_;
    std::thread thread_;
};

} // namespace pindrel::test
