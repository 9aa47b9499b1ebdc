#pragma once

#include <optional>
#include <string>

namespace pindrel {

/// One request as the client hands it to the socket exchange.
struct RawRequest {
    std::string method;
    /// Path and query, already percent-encoded.
    std::string path;
    /// Absent for requests without a body (no body headers are written then).
    std::optional<std::string> body;

    /// The exact bytes on the wire.
    std::string encoded() const;
    /// True when method and path hold no space, CR, LF or other control character.
    bool isSafeRequestLine() const;
};

} // namespace pindrel
