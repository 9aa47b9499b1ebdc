// The request parser: what the target may hold, and how query and path decode.

#include "engine/server/RequestParser.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using engine::parseRequest;
using Status = engine::RequestParse::Status;

// Hands requests to the parser as plain bytes and checks the status, the problem text and the
// decoded parts, with no socket involved. Most requests are a bare GET around a target, closed by
// the blank line, so the outcome rests on the target alone. The last test turns to requests whose
// headers or body have only partly arrived.
std::string get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\n\r\n"; }

TEST(HttpRequest, TargetKeepsUtf8BytesAndStillRefusesControlsAndSpaces)
{
    // Percent escapes are judged by the bytes they decode to: %FF fails as a raw invalid byte
    // does, and %C0%AF fails as an overlong form. A raw space splits the request line into four
    // parts instead of three, hence malformed.
    const struct {
        std::string bytes;
        Status status;
        std::string problem;
    } cases[] = {
        {get("/v1/plans?project=caf\xC3\xA9"), Status::complete, ""},
        {get("/v1/plans?project=caf%C3%A9"), Status::complete, ""},
        {get("/v1/projects/caf\xC3\xA9"), Status::complete, ""},
        {get("/v1/plans?project=\xE6\x97\xA5\xE6\x9C\xAC&x=1"), Status::complete, ""},
        {get("/v1/plans?project=caf\xE9"), Status::bad, "the request query is not valid UTF-8"},
        {get("/v1/plans?project=%FF"), Status::bad, "the request query is not valid UTF-8"},
        {get("/v1/plans?project=%C0%AF"), Status::bad, "the request query is not valid UTF-8"},
        {get("/v1/plans?pr\xFF=1"), Status::bad, "the request query is not valid UTF-8"},
        {get("/v1/a\x7F"), Status::bad, "the request line holds a control character"},
        {get("/v1/a\x01z"), Status::bad, "the request line holds a control character"},
        {get("/v1/a\tb"), Status::bad, "the request line holds a control character"},
        {get("/v1/a b"), Status::bad, "the request line is malformed"},
        {"G\xC3\x89T /v1/status HTTP/1.1\r\n\r\n", Status::bad, "the request line holds a control character"},
    };
    for (const auto& c : cases) {
        // Names the bytes of the case in a failure, since the checks below are shared.
        SCOPED_TRACE(c.bytes);
        const auto parsed = parseRequest(c.bytes);
        EXPECT_EQ(parsed.status, c.status);
        EXPECT_EQ(parsed.problem, c.problem);
    }
}

TEST(HttpRequest, RawAndPercentEncodedUtf8DecodeAlike)
{
    const auto raw = parseRequest(get("/v1/projects/caf\xC3\xA9?project=caf\xC3\xA9&kind=a%20b"));
    const auto encoded = parseRequest(get("/v1/projects/caf%C3%A9?project=caf%C3%A9&kind=a%20b"));
    ASSERT_EQ(raw.status, Status::complete);
    ASSERT_EQ(encoded.status, Status::complete);
    // Pins the decoded value itself; comparing the two requests alone would also pass if both were
    // decoded wrongly in the same way.
    EXPECT_EQ(raw.request.query.at("project"), "caf\xC3\xA9");
    EXPECT_EQ(raw.request.query, encoded.request.query);
    EXPECT_EQ(raw.request.segments, encoded.request.segments);
    EXPECT_EQ(raw.request.segments.back(), "caf\xC3\xA9");
}

TEST(HttpRequest, AWaitingBodyTellsTheWholeRequestSize)
{
    const std::string head = "POST /v1/projects HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
    // The blank line that ends the headers has not arrived, so the size is not known yet and stays
    // 0.
    EXPECT_EQ(parseRequest("POST /v1/projects HTTP/1.1\r\n").expectedBytes, 0u);
    const auto waiting = parseRequest(head + "{\"a\"");
    EXPECT_EQ(waiting.status, Status::incomplete);
    // Only 4 of the 10 body bytes are there, yet the size told is that of the head plus the full
    // declared length.
    EXPECT_EQ(waiting.expectedBytes, head.size() + 10);
    const auto whole = parseRequest(head + "{\"a\":\"bc\"}");
    EXPECT_EQ(whole.status, Status::complete);
    EXPECT_EQ(whole.request.body, "{\"a\":\"bc\"}");
}

} // namespace
} // namespace pindrel::test
