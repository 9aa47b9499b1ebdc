#pragma once
// One HTTP/1.1 request as the engine receives it, parsed strictly and within fixed bounds.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel::engine {

struct HttpRequest {
    std::string method;
    /// The request target as sent (path and query, still encoded).
    std::string target;
    /// Path segments after percent-decoding, without the leading empty one.
    std::vector<std::string> segments;
    /// Query values after percent-decoding; a repeated key keeps its first value.
    std::map<std::string, std::string> query;
    std::string body;
};

struct RequestLimits {
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

/// The outcome of looking at the bytes received so far.
struct RequestParse {
    enum class Status { incomplete, complete, bad, tooLarge };
    Status status = Status::incomplete;
    HttpRequest request;
    std::string problem;
    /// Once the head has arrived: the size of the whole request, head and body (`incomplete` only).
    std::size_t expectedBytes = 0;
};

/// Parses what has arrived: `incomplete` asks for more bytes, `bad` and `tooLarge` end the connection
/// with a 400 or 413. The target may hold UTF-8 bytes as sent; query keys and values must decode to
/// valid UTF-8.
RequestParse parseRequest(std::string_view bytes, const RequestLimits& limits = {});

/// Percent-decoding; nullopt for a "%" not followed by two hexadecimal digits.
std::optional<std::string> percentDecode(std::string_view text);

} // namespace pindrel::engine
