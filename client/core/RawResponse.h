#pragma once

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
    /// Undoes chunked transfer coding; throws like `parse`.
    static std::string dechunk(std::string_view bytes);
};

} // namespace pindrel
