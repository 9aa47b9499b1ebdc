#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pindrel {

/// One parsed reply. Headers are read only to find the body.
struct RawResponse {
    std::int64_t status = 0;
    std::string body;

    /// Throws `DaemonException` with `malformedResponse` for bytes that are not a reply.
    static RawResponse parse(std::string_view bytes);
    /// The same for a reply read in two parts: `head` up to and including the blank line, and every byte
    /// after it. The body is kept in place when it needs no decoding.
    static RawResponse parse(std::string_view head, std::string rest);
    /// The longest header block taken, from the status line to the blank line: the engine's are a few hundred
    /// bytes, and a sender that never ends its header is refused here instead of being read to the time-out.
    static constexpr std::size_t kMaxHeadBytes = std::size_t{64} << 10;
    /// Room the JSON reader needs after a body to read it in place.
    static constexpr std::size_t kBodyPadding = 64;
    /// Undoes chunked transfer coding; throws like `parse`.
    static std::string dechunk(std::string_view bytes);
};

} // namespace pindrel
