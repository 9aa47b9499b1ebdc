/*
 * Turns the bytes received on a connection into an HttpRequest, or into a verdict that more bytes
 * are needed or the request is refused. No state is kept between calls: parseRequest starts again
 * from the first byte each time, so the caller passes everything received so far. It finds the end
 * of the head, splits the request line, reads the headers that decide the body's length, and
 * decodes path and query only once the whole body is there. The results are copies, so the caller
 * may drop its buffer after a complete parse.
 */
#include "engine/server/RequestParser.h"

#include <QUtf8StringView>

#include <charconv>

namespace pindrel::engine {
namespace {

// Gives 0 to 15 for a hexadecimal digit of either case ('c' and 'C' are both 12); -1 marks any
// other character, which percentDecode turns into a refusal.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Folds only the ASCII letters, by hand, so the process locale has no influence on which header
// names match.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Strips spaces and tabs only. The result is a view into the caller's bytes and lives no longer
// than they do.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Starts from a fresh RequestParse, so a refusal never carries a half-filled request or an
// expected size.
RequestParse failure(RequestParse::Status status, std::string problem)
{
    RequestParse out;
    out.status = status;
    out.problem = std::move(problem);
    return out;
}

// Takes unsigned char because bytes from 0x80 up could be negative as plain char and slip past the
// comparisons.
bool isTokenChar(unsigned char c) { return c > 0x20 && c < 0x7f; }

// The target keeps UTF-8 bytes raw (clients leave letters unencoded); spaces and controls stay refused.
bool isTargetChar(unsigned char c) { return c > 0x20 && c != 0x7f; }

bool isValidUtf8(std::string_view text)
{
    // The length is passed explicitly, so a zero byte decoded from "%00" does not end the check
    // early.
    return QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

} // namespace

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while "%41"
        // has size 3 and passes, giving 4 * 16 + 1 = 65, or 'A'.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits, so decoded output is never decoded again: "%2541" becomes "%41".
        i += 2;
    }
    return out;
}

RequestParse parseRequest(std::string_view bytes, const RequestLimits& limits)
{
    using Status = RequestParse::Status;
    const auto headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        if (bytes.size() > limits.maxHeaderBytes)
            return failure(Status::tooLarge, "the request headers are too large");
        return {};
    }
    if (headEnd > limits.maxHeaderBytes)
        return failure(Status::tooLarge, "the request headers are too large");

    const std::string_view head = bytes.substr(0, headEnd);
    const auto lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const auto sp1 = requestLine.find(' ');
    // A missing first space is passed on as npos, so the test below covers both missing spaces; a
    // third space is refused too. For "GET /a HTTP/1.1" the spaces are at 3 and 6, and the target
    // is the 2 characters from position 4.
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos)
        return failure(Status::bad, "the request line is malformed");
    RequestParse out;
    HttpRequest& request = out.request;
    request.method = std::string(requestLine.substr(0, sp1));
    request.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    const std::string_view version = requestLine.substr(sp2 + 1);
    if (request.method.empty() || request.target.empty() || request.target.front() != '/'
        || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return failure(Status::bad, "the request line is malformed");
    for (unsigned char c : request.method)
        if (!isTokenChar(c))
            return failure(Status::bad, "the request line holds a control character");
    for (unsigned char c : request.target)
        if (!isTargetChar(c))
            return failure(Status::bad, "the request line holds a control character");

    std::optional<std::size_t> contentLength;
    // Without any header line the head has no line break, and starting at its end skips the loop.
    std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        auto next = head.find("\r\n", pos);
        if (next == std::string_view::npos)
            next = head.size();
        const std::string_view line = head.substr(pos, next - pos);
        pos = next + 2;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return failure(Status::bad, "a request header is malformed");
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        // Refused whatever its value, because Content-Length is the only body framing understood
        // here.
        if (equalsIgnoringCase(name, "Transfer-Encoding"))
            return failure(Status::bad, "chunked request bodies are not accepted");
        if (equalsIgnoringCase(name, "Content-Length")) {
            std::size_t n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be digits that fit a size_t: "12x" stops early and fails. A
            // repeated header passes only if it agrees, so 5 and 5 is accepted, 5 and 6 is not.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size()
                || (contentLength && *contentLength != n))
                return failure(Status::bad, "the Content-Length header is malformed");
            contentLength = n;
        }
    }
    const std::size_t length = contentLength.value_or(0);
    // Checked before waiting for the body, so an oversized request is refused from its head alone,
    // and the size reported below stays bounded.
    if (length > limits.maxBodyBytes)
        return failure(Status::tooLarge, "the request body is too large");
    // The subtraction cannot wrap, since the four bytes of the blank line were found at headEnd.
    if (bytes.size() - (headEnd + 4) < length) {
        RequestParse waiting;
        waiting.expectedBytes = headEnd + 4 + length;
        return waiting;
    }
    request.body = std::string(bytes.substr(headEnd + 4, length));

    // Path and query.
    const auto question = request.target.find('?');
    const std::string_view path = std::string_view(request.target).substr(0, question);
    // Splitting comes before decoding, so "/a%2Fb" is the single segment "a/b". The bound includes
    // path.size() to keep a trailing empty segment: "/a/" gives "a" and "", and "/" gives one
    // empty segment.
    for (std::size_t p = 1; p <= path.size();) {
        auto slash = path.find('/', p);
        if (slash == std::string_view::npos)
            slash = path.size();
        auto segment = percentDecode(path.substr(p, slash - p));
        if (!segment)
            return failure(Status::bad, "the request path is not properly encoded");
        request.segments.push_back(std::move(*segment));
        p = slash + 1;
    }
    if (question != std::string::npos) {
        const std::string_view query = std::string_view(request.target).substr(question + 1);
        for (std::size_t p = 0; p <= query.size();) {
            auto amp = query.find('&', p);
            if (amp == std::string_view::npos)
                amp = query.size();
            const std::string_view pair = query.substr(p, amp - p);
            p = amp + 1;
            if (pair.empty())
                continue;
            const auto eq = pair.find('=');
            auto key = percentDecode(pair.substr(0, eq));
            // A key without "=" gets an empty value, so "a=1&&b" yields a as "1" and b as "", the
            // empty pair being skipped. A "+" stays a plus sign.
            auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
            if (!key || !value)
                return failure(Status::bad, "the request query is not properly encoded");
            if (!isValidUtf8(*key) || !isValidUtf8(*value))
                return failure(Status::bad, "the request query is not valid UTF-8");
            // emplace leaves an existing key untouched, which is what makes the first value win.
            request.query.emplace(std::move(*key), std::move(*value));
        }
    }
    out.status = Status::complete;
    return out;
}

} // namespace pindrel::engine
