#pragma once
// Reading an HTTP/1.1 request from the bytes received, strictly and within fixed bounds.

#include "engine/routing/HttpRequest.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pindrel::engine {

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
