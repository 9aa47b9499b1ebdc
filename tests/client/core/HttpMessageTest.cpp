/*
 * Tests both directions of the HTTP/1.1 text exchanged with the daemon, purely in memory. Requests
 * are compared with the exact bytes they encode to, and their request line is checked for
 * characters that could break it. Replies go through RawResponse::parse, where the tables fix
 * which oddities are tolerated and which give a MalformedResponse with a given detail text.
 * Chunked bodies are tested through parse and also directly through dechunk.
 */
#include "client/core/DaemonError.h"
#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// Turns the result of a parse into one string, so tables can compare it directly: the detail of a
// MalformedResponse, "parsed" on success, or a marked text for another DaemonException. Exceptions
// of other types pass through and fail the test.
std::string malformedDetail(const std::string& bytes)
{
    try {
        RawResponse::parse(bytes);
    } catch (const DaemonException& e) {
        if (const auto* m = e.error().as<DaemonError::MalformedResponse>())
            return m->detail;
        return "other error: " + e.error().plainText();
    }
    return "parsed";
}

} // namespace

TEST(RawRequest, EncodesExactBytes)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A body that is present but empty still gets Content-Type and Content-Length: 0;
    // only std::nullopt leaves both out.
    EXPECT_EQ((RawRequest{"GET", "/v1/status", std::nullopt}.encoded()),
              "GET /v1/status HTTP/1.1\r\nHost: pindreld\r\nConnection: close\r\nAccept: application/json\r\n\r\n");
    EXPECT_EQ((RawRequest{"POST", "/v1/projects", std::string("{}")}.encoded()),
              "POST /v1/projects HTTP/1.1\r\nHost: pindreld\r\nConnection: close\r\nAccept: application/json\r\n"
              "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_EQ((RawRequest{"POST", "/v1/x", std::string()}.encoded()),
              "POST /v1/x HTTP/1.1\r\nHost: pindreld\r\nConnection: close\r\nAccept: application/json\r\n"
              "Content-Type: application/json\r\nContent-Length: 0\r\n\r\n");
}

TEST(RawRequest, RefusesRequestLinesThatCouldSplit)
{
    EXPECT_TRUE((RawRequest{"GET", "/v1/plans/a%20b?project=x", std::nullopt}.isSafeRequestLine()));
    // A space would end the path early and CR LF would start another header line; an empty path is
    // refused as well.
    for (const char* path : {"/v1/a b", "/v1/a\r\nX: y", "/v1/\x01", ""})
        EXPECT_FALSE((RawRequest{"GET", path, std::nullopt}.isSafeRequestLine())) << path;
    EXPECT_FALSE((RawRequest{"GE T", "/v1", std::nullopt}.isSafeRequestLine()));
}

TEST(RawResponse, FindsTheBody)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t status;
        std::string body;
    };
    // In the chunked row the sizes 4 and 5 give Wiki and pedia, the extension and the trailer are
    // dropped, and the Content-Length of 2 has no effect.
    const Case cases[] = {
        {"404 with JSON", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n{}", 404, "{}"},
        {"header names ignore case and blanks", "HTTP/1.1 200 OK\r\ncOnTeNt-LeNgTh :  5\r\n\r\nhello", 200, "hello"},
        {"content-length cuts", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0123456789", 200, "01234"},
        {"letters in content-length ignored", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\n0123", 200, "0123"},
        {"no length keeps everything", "HTTP/1.1 200 OK\r\nX: y\r\n\r\nabc\r\n\r\ndef", 200, "abc\r\n\r\ndef"},
        {"later header wins", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nContent-Length: 2\r\n\r\nabcdef", 200, "ab"},
        {"line without colon skipped", "HTTP/1.1 200 OK\r\ngarbage\r\nContent-Length: 1\r\n\r\nab", 200, "a"},
        {"reason text and version unchecked", "XYZ 299\r\n\r\n", 299, ""},
        {"signed status", "HTTP/1.1 +201 Created\r\n\r\n", 201, ""},
        {"negative length treated as none", "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\nabc", 200, "abc"},
        {"chunked wins over length",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\nTrailer: x\r\n\r\n",
         200, "Wikipedia"},
    };
    for (const auto& c : cases) {
        const RawResponse r = RawResponse::parse(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.body, c.body) << c.name;
    }
}

TEST(RawResponse, ReportsEveryMalformedReply)
{
    // Status line and chunk size errors quote the offending text. The twenty-digit status does not
    // fit a 64-bit integer, and a sign is refused in a chunk size although the status accepts a
    // plus.
    const std::pair<std::string, std::string> cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n{}", "the response had no header terminator"},
        {"HTTP/1.1 200 OK\r\nX: \xFF\r\n\r\n", "the response headers were not readable text"},
        {"HTTP/1.1  200 OK\r\n\r\n", "the status line was not understood: HTTP/1.1  200 OK"},
        {"HTTP/1.1\r\n\r\n", "the status line was not understood: HTTP/1.1"},
        {"HTTP/1.1 2x0 OK\r\n\r\n", "the status line was not understood: HTTP/1.1 2x0 OK"},
        {"HTTP/1.1 99999999999999999999 OK\r\n\r\n", "the status line was not understood: HTTP/1.1 99999999999999999999 OK"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabc", "the response body was 3 bytes but Content-Length said 5"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "the chunked body ended without its terminating chunk"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n", "the chunked body ended without its terminating chunk"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4", "a chunk header was not terminated"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\xFF\r\n", "a chunk header was not readable text"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz;x\r\n", "a chunk size was not hexadecimal: zz;x"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", "a chunk size was not hexadecimal: "},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\nabcde\r\n0\r\n\r\n", "a chunk size was not hexadecimal: -5"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nA\r\nabc", "a chunk was shorter than its declared size"},
    };
    for (const auto& [bytes, detail] : cases)
        EXPECT_EQ(malformedDetail(bytes), detail) << bytes;
}

TEST(RawResponse, HeadersUpToTheirBoundAreReadAndLongerOnesRefused)
{
    const std::string start = "HTTP/1.1 200 OK\r\nX: ";
    // Pads the header value so that the head, with its four closing bytes, is exactly the
    // requested size: for 100 bytes, 20 of start, 76 letters and 4 for the line end and blank
    // line.
    const auto headOf = [&](std::size_t bytes) { return start + std::string(bytes - start.size() - 4, 'a') + "\r\n\r\n"; };
    EXPECT_EQ(malformedDetail(headOf(RawResponse::kMaxHeadBytes) + "body"), "parsed");
    // Here head and body are passed separately, and the same bound applies to the head.
    EXPECT_EQ(RawResponse::parse(headOf(RawResponse::kMaxHeadBytes), "body").body, "body");
    const std::string tooLong = "the response headers were longer than 64 KiB";
    EXPECT_EQ(malformedDetail(headOf(RawResponse::kMaxHeadBytes + 1)), tooLong);
    EXPECT_THROW(RawResponse::parse(headOf(RawResponse::kMaxHeadBytes + 1), "body"), DaemonException);
    // Without its blank line: unended below the bound, too long at it.
    EXPECT_EQ(malformedDetail(start + std::string(RawResponse::kMaxHeadBytes - start.size() - 1, 'a')),
              "the response had no header terminator");
    EXPECT_EQ(malformedDetail(start + std::string(RawResponse::kMaxHeadBytes - start.size(), 'a')), tooLong);
}

TEST(RawResponse, DechunkSkipsTheTwoBytesAfterDataAndHonoursBlanksAndExtensions)
{
    // Size 2 takes ab, the next two bytes XY are skipped without being checked as CR LF, then size
    // 1 takes c and size 0 ends the body.
    EXPECT_EQ(RawResponse::dechunk("2\r\nabXY1\r\nc\r\n0\r\n"), "abc");
    // Hexadecimal 1A is 26, the length of the alphabet.
    EXPECT_EQ(RawResponse::dechunk(" 1A ;name=v\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n"), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(RawResponse::dechunk(";;3\r\nabc\r\n0\r\n"), "abc");
}
