/*
 * Serialises a request into HTTP/1.1 text and separately tests its request line; encoding checks
 * nothing itself, so callers must test first.
 */
#include "client/core/RawRequest.h"

#include <algorithm>

namespace pindrel {

std::string RawRequest::encoded() const
{
    std::string out;
    out.reserve(method.size() + path.size() + 128 + (body ? body->size() : 0));
    out += method;
    out += ' ';
    out += path;
    out += " HTTP/1.1\r\nHost: pindreld\r\nConnection: close\r\nAccept: application/json\r\n";
    if (body) {
        out += "Content-Type: application/json\r\nContent-Length: ";
        out += std::to_string(body->size());
        out += "\r\n";
    }
    out += "\r\n";
    if (body)
        out += *body;
    return out;
}

bool RawRequest::isSafeRequestLine() const
{
    // Taking the byte as unsigned keeps values from 0x80 up above the 0x20 limit; as negative
    // chars they would be refused.
    auto unsafe = [](unsigned char c) { return c <= 0x20 || c == 0x7f; };
    return !method.empty() && !path.empty() && std::none_of(method.begin(), method.end(), unsafe)
        && std::none_of(path.begin(), path.end(), unsafe);
}

} // namespace pindrel
