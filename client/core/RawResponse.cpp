/*
 * Turns the raw bytes of an HTTP reply into a status and a decoded body. The one-argument parse
 * splits the bytes at the blank line and hands both parts to the two-argument parse, which reads
 * the status line, collects the headers and uses them to decide where the body ends. Chunked
 * bodies go through dechunk; others stay in the string they arrived in. Failures leave as a
 * DaemonException through one helper, and no state is kept between calls.
 */
#include "client/core/RawResponse.h"

#include "client/core/DaemonError.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace pindrel {
namespace {

[[noreturn]] void malformed(std::string detail)
{
    throw DaemonException(DaemonError::malformedResponse(std::move(detail)));
}

bool isUtf8(std::string_view bytes)
{
    // Qt's strict check: rejects overlong forms and surrogates as the platform decoder does.
    return QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

std::string_view trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// An optional sign followed by one or more digits of the base, nothing else, within int64.
std::optional<std::int64_t> integer(std::string_view s, int base)
{
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        // The sign is removed here because from_chars takes none for an unsigned type, so a second
        // sign, as in "+-5", fails.
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // Stopping before the end means trailing characters: "12x" is refused rather than read as 12.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    // The negative range reaches one further: 9223372036854775808 is accepted after a minus sign
    // only.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (magnitude > limit)
        return std::nullopt;
    // Negating while still unsigned wraps instead of overflowing, so the lowest int64 value comes
    // out right.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Room after the body lets the JSON parser read it in place instead of copying it again.
void pad(std::string& body)
{
    // Only capacity grows; the size still marks where the body ends.
    if (body.capacity() < body.size() + RawResponse::kBodyPadding)
        body.reserve(body.size() + RawResponse::kBodyPadding);
}

[[noreturn]] void headersTooLong() { malformed("the response headers were longer than 64 KiB"); }

} // namespace

RawResponse RawResponse::parse(std::string_view bytes)
{
    const auto end = bytes.find("\r\n\r\n");
    // Tested before the missing terminator, so an endless header is reported as too long rather
    // than as cut off.
    if (end == std::string_view::npos && bytes.size() >= kMaxHeadBytes)
        headersTooLong();
    if (end == std::string_view::npos)
        malformed("the response had no header terminator");
    const std::string_view remainder = bytes.substr(end + 4);
    std::string rest;
    // Reserving the padding with the copy spares a second allocation when the body is padded
    // later.
    rest.reserve(remainder.size() + kBodyPadding);
    rest.append(remainder);
    return parse(bytes.substr(0, end + 4), std::move(rest));
}

RawResponse RawResponse::parse(std::string_view headBytes, std::string rest)
{
    const auto end = headBytes.find("\r\n\r\n");
    if (end == std::string_view::npos)
        malformed("the response had no header terminator");
    // The limit includes the four bytes of the blank line.
    if (end + 4 > kMaxHeadBytes)
        headersTooLong();
    const std::string_view head = headBytes.substr(0, end);
    if (!isUtf8(head))
        malformed("the response headers were not readable text");

    // These views, and the header values below, point into the caller's head bytes and are used
    // only within this call.
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0;;) {
        const auto next = head.find("\r\n", pos);
        lines.push_back(head.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
        if (next == std::string_view::npos)
            break;
        pos = next + 2;
    }

    const std::string_view statusLine = lines.front();
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    // At most two splits keep spaces in the reason phrase: "HTTP/1.1 404 Not Found" gives
    // "HTTP/1.1", "404" and "Not Found". The reason may be absent, but the status may not.
    for (int splits = 0; splits < 2; ++splits) {
        const auto space = statusLine.find(' ', pos);
        if (space == std::string_view::npos)
            break;
        pieces.push_back(statusLine.substr(pos, space - pos));
        pos = space + 1;
    }
    pieces.push_back(statusLine.substr(pos));
    std::optional<std::int64_t> status;
    if (pieces.size() >= 2)
        status = integer(pieces[1], 10);
    if (!status)
        malformed("the status line was not understood: " + std::string(statusLine));

    std::map<std::string, std::string_view> headers;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].find(':');
        if (colon == std::string_view::npos)
            continue;
        // Lower-case keys make the lookups below ignore case. When a name repeats, the last value
        // wins.
        headers[lower(trimBlanks(lines[i].substr(0, colon)))] = trimBlanks(lines[i].substr(colon + 1));
    }

    RawResponse reply;
    reply.status = *status;
    // Chunked coding is looked for first, so a Content-Length sent beside it is ignored.
    if (auto te = headers.find("transfer-encoding");
        te != headers.end() && lower(te->second).find("chunked") != std::string::npos) {
        reply.body = dechunk(rest);
        pad(reply.body);
        return reply;
    }
    if (auto cl = headers.find("content-length"); cl != headers.end()) {
        if (auto length = integer(cl->second, 10)) {
            // A negative length names no usable body: it is treated like a missing header.
            if (*length >= 0) {
                // A short body is an error, while surplus bytes are cut: with a length of 5, 7
                // bytes become 5 and 3 bytes throw.
                if (rest.size() < static_cast<std::uint64_t>(*length))
                    malformed("the response body was " + std::to_string(rest.size())
                              + " bytes but Content-Length said " + std::to_string(*length));
                rest.resize(static_cast<std::size_t>(*length));
            }
        }
    }
    // Without a usable length, everything that arrived after the head is the body.
    reply.body = std::move(rest);
    pad(reply.body);
    return reply;
}

std::string RawResponse::dechunk(std::string_view bytes)
{
    std::string out;
    std::size_t cursor = 0;
    for (;;) {
        // Running out of bytes before a zero-size chunk means the reply was cut off, so the data
        // gathered so far is not returned.
        if (cursor >= bytes.size())
            malformed("the chunked body ended without its terminating chunk");
        const auto lineEnd = bytes.find("\r\n", cursor);
        if (lineEnd == std::string_view::npos)
            malformed("a chunk header was not terminated");
        const std::string_view line = bytes.substr(cursor, lineEnd - cursor);
        if (!isUtf8(line))
            malformed("a chunk header was not readable text");

        // The size is the first non-empty piece between semicolons, which drops chunk extensions:
        // "1a;x=y" yields "1a", or 26 bytes.
        std::string_view sizeText = line;
        for (std::size_t p = 0; p <= line.size();) {
            const auto semi = line.find(';', p);
            const std::string_view piece = line.substr(p, semi == std::string_view::npos ? std::string_view::npos : semi - p);
            if (!piece.empty()) {
                sizeText = piece;
                break;
            }
            if (semi == std::string_view::npos)
                break;
            p = semi + 1;
        }
        const auto size = integer(trimBlanks(sizeText), 16);
        // A negative size is no usable length; it is reported like any other unreadable size.
        if (!size || *size < 0)
            malformed("a chunk size was not hexadecimal: " + std::string(line));
        // The zero-size chunk ends the body; any trailer after it is left unread.
        if (*size == 0)
            return out;
        const std::size_t dataStart = lineEnd + 2;
        // The line end was found within the bytes, so dataStart is at most their size and the
        // subtraction cannot wrap. Comparing what is left also avoids adding a huge declared size
        // to an offset.
        if (bytes.size() - dataStart < static_cast<std::uint64_t>(*size))
            malformed("a chunk was shorter than its declared size");
        out.append(bytes.substr(dataStart, static_cast<std::size_t>(*size)));
        const std::size_t afterData = dataStart + static_cast<std::size_t>(*size);
        // Steps over the two bytes that close the chunk's data. If fewer remain, the cursor moves
        // to the end and the next pass reports the missing last chunk.
        cursor = bytes.size() - afterData < 2 ? bytes.size() : afterData + 2;
    }
}

} // namespace pindrel
