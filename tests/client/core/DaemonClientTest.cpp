/*
 * Tests the client from socket path to decoded record, using a small record type with required,
 * optional and enum fields. Tests that need a connection script a fake engine and call get, while
 * pure decoding tests pass text straight to decodeBody or decodeList. Failures are compared by
 * their exact text, with "decoded" standing for success, so the wording and the key path in front
 * of it are part of what is fixed here. The remaining tests cover timestamps, the time limit, JSON
 * writing and the memory the parser keeps.
 */
#include "client/core/DaemonClient.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

enum class Colour { Red, Green };

struct Sample {
    std::string name;
    std::int64_t rows = 0;
    bool active = false;
    std::optional<std::string> note;
    std::optional<Timestamp> at;
    Colour colour = Colour::Red;

    // Braced initialisation evaluates left to right, so fields are read in the order written and
    // the first bad one decides the error: {"name":1,"rows":"x"} reports name, not rows. A
    // required field fails when missing or null; an optional one accepts both.
    static Sample fromJson(const json::Object& o)
    {
        return Sample{o.req<std::string>("name"), o.req<std::int64_t>("rows"), o.req<bool>("active"),
                      o.opt<std::string>("note"), o.opt<Timestamp>("at"), o.req<Colour>("colour")};
    }
};

} // namespace

template <>
struct pindrel::json::EnumNames<Colour> {
    // The match is exact and case-sensitive: "red" decodes, while "Red" is reported as an unknown
    // value. Writing uses the same names.
    static constexpr std::array names{std::pair{Colour::Red, std::string_view("red")},
                                      std::pair{Colour::Green, std::string_view("green")}};
};

TEST(DaemonClient, DefaultSocketPathFollowsTheHome)
{
    const char* old = std::getenv("HOME");
    // Copied at once, since setenv may invalidate the text getenv returned; the check is needed
    // because getenv gives null for an unset variable, and a std::string cannot be built from
    // null.
    const std::string saved = old ? old : "";
    ::setenv("HOME", "/home/user name", 1);
    EXPECT_EQ(DaemonClient::defaultSocketPath(), "/home/user name/.local/share/org.pindrel.desktop/pindreld.sock");
    EXPECT_EQ(DaemonClient().socketPath(), "/home/user name/.local/share/org.pindrel.desktop/pindreld.sock");
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(DaemonClient(std::string()).socketPath(), "");
    // A path passed to the constructor is used as given, without reference to HOME.
    EXPECT_EQ(DaemonClient(std::string("/tmp/x.sock"), 2s).socketPath(), "/tmp/x.sock");
}

TEST(FakeEngineOrder, ARequestIsRecordedOnlyOnceItsReplyIsChosen)
{
    // Tests wait until the engine has a request, then change the routes for the next one: the reply to the
    // request they saw must already be fixed by then.
    FakeEngine engine;
    // Atomic because the handler sets it while the test thread is waiting inside get.
    std::atomic<bool> seenBeforeReply{false};
    engine.setHandler([&engine, &seenBeforeReply](const ReceivedRequest& request) {
        // Only one request is sent in this test, so a non-empty record here could only be the
        // request still being answered.
        if (!request.method.empty() && !engine.requests().empty())
            seenBeforeReply = true;
        return ScriptedReply{FakeEngine::reply(200, R"({"name":"a","rows":1,"active":true,"colour":"red"})")};
    });
    const DaemonClient client(engine.path(), 5s);
    EXPECT_EQ(client.get<Sample>("/v1/x").name, "a");
    // Once the client holds the reply, the request must be in the record, so a test may inspect it
    // right after a call.
    EXPECT_EQ(engine.requests().size(), 1u);
    EXPECT_FALSE(seenBeforeReply);
}

TEST(DaemonClient, StatusRangeDecidesSuccess)
{
    FakeEngine engine;
    const DaemonClient client(engine.path(), 5s);
    const std::string body = R"({"name":"a","rows":1,"active":true,"colour":"red"})";
    // The two ends of the success range; the loop below takes the values just outside it. The body
    // is the same and decodes cleanly, so the status alone decides.
    for (int status : {200, 299}) {
        engine.replyJson(status, body);
        EXPECT_EQ(client.get<Sample>("/v1/x").name, "a") << status;
    }
    for (int status : {199, 300, 404}) {
        engine.replyJson(status, body);
        try {
            client.get<Sample>("/v1/x");
            // Reached only if get returned normally, which would mean a refused status was taken
            // as success.
            ADD_FAILURE() << status;
        } catch (const DaemonException& e) {
            // as gives null for another kind of error, so this has to stop the test before the
            // next line dereferences it.
            ASSERT_TRUE(e.error().as<DaemonError::Rejected>()) << status;
            // The body has no error fields, so the code falls back to the status, for example
            // "http_404".
            EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "http_" + std::to_string(status));
        }
    }
    // 204 without a body: a typed route fails, a status-only route succeeds.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 204 No Content\r\n\r\n"}; });
    EXPECT_NE(decodingDetail([&] { client.get<Sample>("/v1/x"); }), "decoded");
    // transportSend hands back the response without decoding it, so the missing body does no harm.
    EXPECT_EQ(client.transportSend(bareRequest("DELETE", "/v1/x")).status, 204);
    EXPECT_EQ(engine.lastRequest().method, "DELETE");
}

TEST(DaemonClient, StrictDecodingNamesTheFirstFailingKey)
{
    // Pairs a body with its expected failure text. Unknown keys are ignored, but types are not
    // converted: true is no integer, 1 is no Boolean and 2.5 is not rounded. 18446744073709551615
    // is 2^64 - 1, beyond the signed 64-bit range.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name":"a","rows":1,"active":true,"colour":"red","extra":[1]})", "decoded"},
        {R"({"rows":1,"active":true,"colour":"red"})", "the required key \"name\" is missing"},
        {R"({"name":null,"rows":1,"active":true,"colour":"red"})", "the required key \"name\" is null"},
        {R"({"name":"a","rows":true,"active":true,"colour":"red"})", "rows: expected an integer, found a Boolean"},
        {R"({"name":"a","rows":2.5,"active":true,"colour":"red"})", "rows: expected a whole number, found 2.5"},
        {R"({"name":"a","rows":18446744073709551615,"active":true,"colour":"red"})",
         "rows: the number is outside the 64-bit integer range"},
        {R"({"name":"a","rows":1,"active":1,"colour":"red"})", "active: expected a Boolean, found a number"},
        {R"({"name":"a","rows":1,"active":true,"colour":"Red"})", "colour: unknown value \"Red\""},
        {R"({"name":"a","rows":1,"active":true,"colour":"red","note":5})", "note: expected a string, found a number"},
        {R"({"name":"a","rows":1,"active":true,"colour":"red","note":null})", "decoded"},
        {R"({"name":1,"rows":"x"})", "name: expected a string, found a number"},
        {"", "the reply is not valid JSON: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc."},
    };
    for (const auto& [body, detail] : cases) {
        const std::string got = decodingDetail([&] { DaemonClient::decodeBody<Sample>(body); });
        // For the empty body only the fact of failure is checked; the text listed with it is not
        // compared.
        if (body.empty())
            EXPECT_NE(got, "decoded");
        else
            EXPECT_EQ(got, detail) << body;
    }
    // The largest signed 64-bit value, 2^63 - 1, must arrive exactly; a detour through double
    // would round it up to 2^63.
    const Sample big = DaemonClient::decodeBody<Sample>(
        R"({"name":"a","rows":9223372036854775807,"active":false,"colour":"green"})");
    EXPECT_EQ(big.rows, INT64_MAX);
    EXPECT_EQ(big.colour, Colour::Green);
}

TEST(DaemonClient, Timestamps)
{
    using namespace std::chrono;
    const auto plain = parseTimestamp("2024-05-01T10:00:00Z");
    const auto fractional = parseTimestamp("2024-05-01T10:00:00.250Z");
    // Stops the test if either parse failed, because both optionals are dereferenced below.
    ASSERT_TRUE(plain && fractional);
    EXPECT_EQ(*fractional - *plain, 250ms);
    // The offset is subtracted to reach UTC: 12:00 at +0200 is 10:00Z, and 09:30 at -0030 is also
    // 10:00Z. The colon in the offset may be left out.
    EXPECT_EQ(parseTimestamp("2024-05-01T12:00:00+0200"), plain);
    EXPECT_EQ(parseTimestamp("2024-05-01T12:00:00+02:00"), plain);
    EXPECT_EQ(parseTimestamp("2024-05-01T09:30:00-0030"), plain);
    // In order: a space in place of T, no zone, month 13, 30 February, a point without digits,
    // text after the zone, and an empty string.
    for (const char* bad : {"2024-05-01 10:00:00Z", "2024-05-01T10:00:00", "2024-13-01T10:00:00Z",
                            "2024-02-30T10:00:00Z", "2024-05-01T10:00:00.Z", "2024-05-01T10:00:00Zjunk", ""})
        EXPECT_FALSE(parseTimestamp(bad)) << bad;
    // Whole seconds are written without a fraction; 250 ms gives three digits.
    EXPECT_EQ(formatTimestamp(*plain), "2024-05-01T10:00:00Z");
    EXPECT_EQ(formatTimestamp(*fractional), "2024-05-01T10:00:00.250Z");

    // Optional means the key may be absent or null, not that a bad value is dropped: a malformed
    // timestamp still fails the whole record, with its key in front.
    EXPECT_EQ(decodingDetail([] {
                  DaemonClient::decodeBody<Sample>(
                      R"({"name":"a","rows":1,"active":true,"colour":"red","at":"2024-05-01 10:00:00"})");
              }),
              "at: not an RFC 3339 timestamp: 2024-05-01 10:00:00");
}

TEST(DaemonClient, KeyedLists)
{
    FakeEngine engine;
    const DaemonClient client(engine.path(), 5s);
    const std::string missing = "the response had no \"projects\" field";
    // A top-level array is reported as lacking the field, and a bare string as neither object nor
    // array. Null under the key is a type error, distinct from an absent key, and a bad element is
    // named by its index.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"projects":[]})", "decoded"},
        {R"({})", missing},
        {R"([])", missing},
        {R"({"other":[]})", missing},
        {R"({"projects":null})", "projects: expected an array, found null"},
        {R"({"projects":{}})", "projects: expected an array, found an object"},
        {R"({"projects":[{"name":"a","rows":1,"active":true,"colour":"red"},{"name":"b"}]})",
         "projects[1]: the required key \"rows\" is missing"},
        {R"("projects")", "the reply is neither a JSON object nor an array"},
    };
    for (const auto& [body, detail] : cases) {
        engine.replyJson(200, body);
        EXPECT_EQ(decodingDetail([&] { client.get<Sample>("/v1/projects", "projects"); }), detail) << body;
    }
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, "plain text", "text/plain")}; });
    EXPECT_NE(decodingDetail([&] { client.get<Sample>("/v1/projects", "projects"); }), "decoded");

    engine.replyJson(200, R"({"projects":[{"name":"a","rows":1,"active":true,"colour":"red"}],"more":1})");
    const auto list = client.get<Sample>("/v1/projects", "projects");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "a");
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test for the request line.
    EXPECT_EQ(engine.lastRequest().raw.rfind("GET /v1/projects HTTP/1.1\r\n", 0), 0u);
}

TEST(DaemonClient, ListsReadByElementReportFaultsAsTheWholeReply)
{
    // Lists are read one element at a time; a fault anywhere is still reported as reading the whole
    // reply reports it, so a broken document outranks a record error before the break.
    const std::string good = R"({"name":"a","rows":1,"active":true,"colour":"red"})";
    const std::string bad = R"({"name":"b"})";
    const std::string notJson = "the reply is not valid JSON: ";
    const std::string structure = notJson + "The JSON document has an improper structure: missing or superfluous "
                                            "commas, braces, missing keys, etc.";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"projects":[)" + good + "," + bad + "]}", "projects[1]: the required key \"rows\" is missing"},
        {R"({"projects":[)" + bad + "," + good + R"(],"more":tru})",
         notJson + "Problem while parsing an atom starting with the letter 't'"},
        {R"({"projects":[)" + bad + "," + good + "," + good.substr(1) + "]}", structure},
        {R"({"projects":[)" + bad + "]} trailing", structure},
        {R"({"projects":[)" + good + ",]}", structure},
        {R"({"pro\u006aects":[)" + good + "]}", "decoded"},
        {R"({"projects":[)" + std::string(1023, '[') + std::string(1023, ']') + "]}",
         notJson + "The JSON document was too deep (too many nested objects and arrays)"},
        {R"({"projects":[)" + std::string(1022, '[') + std::string(1022, ']') + "]}",
         "projects[0]: expected an object, found an array"},
    };
    // The message shows only the first 80 characters, because the nesting cases run to about 2000.
    for (const auto& [body, detail] : cases)
        EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeList<Sample>(body, "projects"); }), detail) << body.substr(0, 80);

    // Members around the list, blanks and strings that hold brackets and quotes change nothing.
    const auto list = DaemonClient::decodeList<Sample>(
        " {\"first\": {\"a\": [\"]}\"]}, \"projects\" : [ {\"name\":\"x]},{\\\"\",\"rows\":1,\"active\":true,"
        "\"colour\":\"red\"} ,\n" + good + " ], \"projects\": [], \"last\": null } ",
        "projects");
    // Two elements also show that the first "projects" member is used, since the later duplicate
    // is empty.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "x]},{\"");
    EXPECT_EQ(list[1].name, "a");
}

TEST(DaemonClient, TimeOutIsNeverADecodingFailure)
{
    FakeEngine engine;
    // KeepOpen holds the connection after the scripted reply, so the client sees no end of stream
    // and its own one-second limit has to end the wait.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"", AfterReply::KeepOpen}; });
    try {
        DaemonClient(engine.path(), 1s).get<Sample>("/v1/x");
        ADD_FAILURE();
    } catch (const DaemonException& e) {
        EXPECT_TRUE(e.error().as<DaemonError::TimedOut>());
    }
}

TEST(JsonWrite, LeavesAbsentOptionalsOutAndKeepsOrder)
{
    json::Json body = json::Json::object();
    json::put(body, "z", std::string("first"));
    json::put(body, "a", std::optional<std::string>());
    json::put(body, "m", std::optional<std::int64_t>(7));
    json::put(body, "colour", Colour::Green);
    // Keys keep the order of the put calls rather than being sorted, the absent optional leaves no
    // key behind, and the enum is written by its name.
    EXPECT_EQ(json::dump(body), R"({"z":"first","m":7,"colour":"green"})");
}

TEST(DaemonClient, LargeReplyLeavesNoLargeParserBehind)
{
    // A 4 MB list: the parser grown for it gives its memory back once the list is decoded, failed or not.
    std::string body = R"({"projects":[)";
    // An element with its comma is 82 bytes, so passing 4,194,304 bytes takes 51,150 of them, well
    // above the 40,000 checked below.
    while (body.size() < 4 << 20)
        body += R"({"name":"a long enough project name","rows":12345,"active":true,"colour":"green"},)";
    const std::string good = body + R"({"name":"z","rows":1,"active":false,"colour":"red"}]})";
    // Differs from the good text only in the last colour, so decoding fails after the large parser
    // has already been grown.
    const std::string bad = body + R"({"name":"z","rows":1,"active":false,"colour":"blue"}]})";
    EXPECT_GT(DaemonClient::decodeList<Sample>(good, "projects").size(), 40000u);
    // Reads what the preceding decode left behind, so it must directly follow that call. The bound
    // is 1,048,576, a quarter of the body's size.
    EXPECT_LE(json::keptParserCapacity(), std::size_t{1} << 20);
    EXPECT_THROW(DaemonClient::decodeList<Sample>(bad, "projects"), DaemonException);
    EXPECT_LE(json::keptParserCapacity(), std::size_t{1} << 20);
    // The added opening bracket is not closed, which takes the whole-body path through a large
    // reply that is broken JSON.
    EXPECT_THROW(DaemonClient::decodeBody<std::vector<Sample>>(R"([)" + good), DaemonException);
    EXPECT_LE(json::keptParserCapacity(), std::size_t{1} << 20);

    // A small reply keeps its parser for the next one.
    EXPECT_EQ(DaemonClient::decodeBody<std::vector<std::string>>(R"(["a","b"])").size(), 2u);
    EXPECT_GT(json::keptParserCapacity(), 0u);
}
