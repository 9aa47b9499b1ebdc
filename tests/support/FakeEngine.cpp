/*
 * Runs a small HTTP/1.1 server on a Unix socket, so that a test can script what its client
 * receives. The constructor listens before it starts the thread of serve(), which gives each
 * accepted connection a worker running handle(). A worker asks the handler for a reply, records
 * the request it read and writes the reply's bytes. Handler and recorded requests are shared with
 * the test's thread under mutex_. The destructor ends the polls through stopping_ and wakeFd_,
 * then joins the threads.
 */
#include "tests/support/FakeEngine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace pindrel::test {
namespace {

// Reads one request: the header block, then Content-Length bytes of body.
bool readRequest(int fd, ReceivedRequest& out)
{
    char buf[65536];
    for (;;) {
        // Searched anew after each recv, as a read may bring half a header block, or the head and
        // body together.
        const auto end = out.raw.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            const std::string head = out.raw.substr(0, end);
            for (std::size_t pos = 0; pos < head.size();) {
                auto next = head.find("\r\n", pos);
                std::string line = head.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
                // The match is case-sensitive and the prefix is 16 characters long, so
                // "Content-Length: 12" gives 12. Without such a line the length stays 0 and the
                // request ends at the blank line.
                if (line.rfind("Content-Length: ", 0) == 0)
                    length = std::stoul(line.substr(16));
                if (next == std::string::npos)
                    break;
                pos = next + 2;
            }
            if (out.raw.size() >= end + 4 + length) {
                const auto firstSpace = head.find(' ');
                const auto secondSpace = head.find(' ', firstSpace + 1);
                out.method = head.substr(0, firstSpace);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from
                // 4: "/a".
                out.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
                out.body = out.raw.substr(end + 4, length);
                return true;
            }
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        out.raw.append(buf, static_cast<std::size_t>(n));
    }
}

} // namespace

FakeEngine::FakeEngine()
{
    path_ = dir_.path().toStdString() + "/engine.sock";
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("the fake engine could not listen");
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    // Set without the lock, which is fine only because the thread starts on the next line.
    handler_ = [](const ReceivedRequest&) { return ScriptedReply{reply(200, "{}")}; };
    thread_ = std::thread([this] { serve(); });
}

FakeEngine::~FakeEngine()
{
    // Set before the write, so that a thread woken by wakeFd_ already finds it true. Nothing reads
    // wakeFd_, so it stays readable and one write wakes every poll.
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
    // Only serve() adds workers, so with its thread joined the list no longer changes.
    for (auto& worker : workers_)
        worker.join();
    ::close(listenFd_);
    ::close(wakeFd_);
}

void FakeEngine::setHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void FakeEngine::replyJson(int status, std::string body)
{
    setHandler([status, body = std::move(body)](const ReceivedRequest&) { return ScriptedReply{reply(status, body)}; });
}

std::vector<ReceivedRequest> FakeEngine::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeEngine::sent() const
{
    std::vector<std::string> out;
    for (const auto& r : requests())
        out.push_back(r.method + " " + r.target);
    return out;
}

int FakeEngine::count(const std::string& methodAndTarget) const
{
    const auto all = sent();
    // Whole strings are compared, query included: "GET /a" does not count "GET /a?x=1".
    return static_cast<int>(std::count(all.begin(), all.end(), methodAndTarget));
}

ReceivedRequest FakeEngine::lastRequest() const
{
    std::lock_guard lock(mutex_);
    return requests_.empty() ? ReceivedRequest{} : requests_.back();
}

std::string FakeEngine::reply(int status, const std::string& body, const std::string& contentType)
{
    return "HTTP/1.1 " + std::to_string(status) + " Reason\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void FakeEngine::serve()
{
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        workers_.emplace_back([this, fd] { handle(fd); });
    }
}

void FakeEngine::handle(int fd)
{
    Handler handler;
    {
        // Copied so that the handler runs without the lock: one that blocks then holds up neither
        // setHandler() nor the other workers.
        std::lock_guard lock(mutex_);
        handler = handler_;
    }
    ReceivedRequest request;
    // This first call gets an empty request and only shows whether to read at all. When the
    // request is read, the handler runs a second time and that answer replaces this one.
    ScriptedReply scripted = handler(request);
    if (scripted.after == AfterReply::Reset) {
        // A Unix socket closed with unread data resets its peer: wait for the request, however late a busy
        // machine sends it, and leave it unread.
        pollfd pfd[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        ::poll(pfd, 2, -1);
    } else if (scripted.readRequestFirst) {
        readRequest(fd, request);
        scripted = handler(request);
        // Recorded once its reply is chosen: a test that has seen the request may change the routes for the
        // next one without changing this reply.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (scripted.delay.count() > 0)
        std::this_thread::sleep_for(scripted.delay);
    std::size_t sent = 0;
    while (sent < scripted.bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error here instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, scripted.bytes.data() + sent, scripted.bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    switch (scripted.after) {
    case AfterReply::Close: break;
    case AfterReply::Reset: break;
    case AfterReply::KeepOpen: {
        pollfd pfd[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // Hold the connection until the client goes away or the fake engine stops.
        while (!stopping_ && ::poll(pfd, 2, 50) >= 0) {
            if (pfd[0].revents & (POLLHUP | POLLERR))
                break;
            // Readable means more bytes or the end of the stream: recv gives 0 when the client has
            // closed, while a byte that did arrive is dropped.
            if (pfd[0].revents & POLLIN) {
                char c;
                if (::recv(fd, &c, 1, MSG_DONTWAIT) == 0)
                    break;
            }
        }
        break;
    }
    }
    ::close(fd);
}

} // namespace pindrel::test
