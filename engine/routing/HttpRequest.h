#pragma once
// One HTTP/1.1 request as the routes see it: method, target, decoded path and query, and body.

#include <map>
#include <string>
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

} // namespace pindrel::engine
