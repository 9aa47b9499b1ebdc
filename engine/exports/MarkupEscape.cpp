/*
 * Works byte by byte, so the bytes of multi-byte UTF-8 characters pass through unchanged.
 */
#include "engine/exports/MarkupEscape.h"

namespace pindrel::engine {

std::string markupEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Where char is signed, byte 0xC3 is negative without the cast and would be dropped as
            // a control character.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

} // namespace pindrel::engine
