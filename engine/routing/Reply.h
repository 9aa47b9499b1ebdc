#pragma once
// What a route answers, and the failure a route throws to answer with the engine's error body.

#include "records/json/JsonWrite.h"

#include <stdexcept>
#include <string>

namespace pindrel::engine {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    /// Text that is not valid UTF-8 (an id a client sent, say) is replaced, never a failure.
    static Reply json(const json::Json& value, int status = 200)
    {
        return {status, value.dump(-1, ' ', false, json::Json::error_handler_t::replace), "application/json"};
    }
    static Reply noContent() { return {204, {}, "application/json"}; }
    static Reply text(std::string body) { return {200, std::move(body), "text/plain; charset=utf-8"}; }
};

/// Thrown by a route: becomes the status and {"code","message","recoverable"}.
class ApiFailure : public std::runtime_error {
public:
    ApiFailure(int status, std::string code, std::string message, bool recoverable = false)
        : std::runtime_error(message), status_(status), code_(std::move(code)), recoverable_(recoverable) {}
    int status() const { return status_; }
    const std::string& code() const { return code_; }
    bool recoverable() const { return recoverable_; }

private:
    int status_;
    std::string code_;
    bool recoverable_;
};

[[noreturn]] inline void badRequest(std::string message) { throw ApiFailure(400, "bad_request", std::move(message)); }
[[noreturn]] inline void notFound(std::string what) { throw ApiFailure(404, "not_found", std::move(what)); }
[[noreturn]] inline void conflict(std::string code, std::string message) { throw ApiFailure(409, std::move(code), std::move(message), true); }

/// The bytes of a complete reply; the connection closes after it.
std::string encodeReply(const Reply& reply);
/// A reply carrying the engine's error body.
Reply errorReply(int status, const std::string& code, const std::string& message, bool recoverable = false);

} // namespace pindrel::engine
