/*
 * Drives the connection calls against a scripted engine and checks both directions: the method,
 * target and body that go out, and the records or failure text that come back. A test scripts a
 * reply, makes the call, then reads the recorded request with last(). The JSON constants are
 * fragments that get spliced into larger replies. Expected body keys start from one shared set, to
 * which the password is added for calls that send it.
 */
#include "client/connections/ConnectionRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const std::string kConnection = R"({"id":"c1","name":"Orders","role":"source","kind":"standard","engine":"mysql_8",)"
                                R"("engine_label":"MySQL 8","host":"db","port":3306,"username":"u","has_password":true,)"
                                R"("default_database":"","notes":""})";
const std::string kValidation = R"({"at":"2024-05-01T10:00:00Z","ok":true,"age_seconds":0,"latency_ms":4,"server_version":"8.0.36"})";

// Compared as a whole set, so an extra key fails a test just as a missing one does. The password
// is left out because only some calls send it.
const std::set<std::string> kDraftKeys = {"name", "role", "kind", "engine", "host", "port", "username",
                                          "default_database", "notes", "tls_mode", "validate"};

// Takes the set by value, so the insert changes a copy and the shared constant stays as it is.
std::set<std::string> plus(std::set<std::string> keys, const std::string& key)
{
    keys.insert(key);
    return keys;
}

// Fields not set here keep the defaults of ConnectionDraft; they are still sent, as the full key
// set in the tests shows.
ConnectionDraft draftWithPassword(std::string password)
{
    ConnectionDraft draft;
    draft.name = "Orders";
    draft.host = "db";
    draft.password = std::move(password);
    return draft;
}

} // namespace

TEST(ConnectionRoutes, ListAndRead)
{
    EngineFixture f;
    f.reply(200, R"({"connections":[)" + kConnection + "," + kConnection + "]}");
    // The project is percent-encoded into the query: the hyphen becomes %2D, the underscore %5F
    // and the space %20, while letters, digits and the two UTF-8 bytes at the end pass through
    // unchanged.
    const auto list = connections(f.client, "proj-1_a b\xC3\xA9");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "c1");
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/connections?project=proj%2D1%5Fa%20b\xC3\xA9");
    EXPECT_EQ(f.last().body, "");

    f.reply(200, R"({"connections":[]})");
    EXPECT_TRUE(connections(f.client, "p").empty());
    // An empty list is a valid answer, but a reply without the list's key is a decoding failure,
    // so callers can tell the two apart.
    f.reply(200, R"({"other":[]})");
    EXPECT_EQ(failureOf([&] { connections(f.client, "p"); }), "decoding: the response had no \"connections\" field");
    // The failure names the element by index and the first required key it lacks, although this
    // element lacks several.
    f.reply(200, R"({"connections":[{"id":"c1"}]})");
    EXPECT_EQ(failureOf([&] { connections(f.client, "p"); }),
              "decoding: connections[0]: the required key \"name\" is missing");

    f.reply(200, kConnection);
    EXPECT_EQ(connection(f.client, "c1").name, "Orders");
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/connections/c1");
}

TEST(ConnectionRoutes, ProbeSendsTheTypedPasswordWithoutValidating)
{
    EngineFixture f;
    f.reply(200, R"({"validation":)" + kValidation + R"(,"databases":["shop","crm"]})");
    const ProbeOutcome outcome = probe(f.client, draftWithPassword(""));
    EXPECT_EQ(outcome.databases, (std::vector<std::string>{"shop", "crm"}));
    EXPECT_EQ(outcome.validation.serverVersion, "8.0.36");
    const ReceivedRequest sent = f.last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/connections/probe");
    // Probe takes the password from the draft itself, so its key joins the usual ones; a save
    // reads it from a separate argument instead.
    EXPECT_EQ(keysOf(sent.body), plus(kDraftKeys, "password"));
    const json::Json body = json::Json::parse(sent.body);
    // Probe sends the same keys as create, but with validate false; create and save send true.
    EXPECT_EQ(body["validate"], false);
    EXPECT_EQ(body["password"], "");

    // Runs once with databases absent and once with it null; both must decode to an empty list.
    for (const std::string& databases : {std::string(), std::string(R"(,"databases":null)")}) {
        f.reply(200, R"({"validation":)" + kValidation + databases + "}");
        EXPECT_TRUE(probe(f.client, draftWithPassword("p")).databases.empty()) << databases;
    }
    f.reply(200, R"({"databases":["shop"]})");
    EXPECT_EQ(failureOf([&] { probe(f.client, draftWithPassword("p")); }),
              "decoding: the required key \"validation\" is missing");
}

TEST(ConnectionRoutes, CreateValidatesWithTheTypedPassword)
{
    EngineFixture f;
    f.reply(201, R"({"connection":)" + kConnection + R"(,"databases":["shop"]})");
    // A 201 counts as success, and only the connection in the reply is returned, without its
    // databases.
    EXPECT_EQ(createConnection(f.client, draftWithPassword("pw"), "p 1").id, "c1");
    const ReceivedRequest sent = f.last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/connections?project=p%201");
    EXPECT_EQ(keysOf(sent.body), plus(kDraftKeys, "password"));
    EXPECT_EQ(json::Json::parse(sent.body)["validate"], true);
    EXPECT_EQ(json::Json::parse(sent.body)["password"], "pw");

    f.reply(200, R"({"databases":["shop"]})");
    EXPECT_EQ(failureOf([&] { createConnection(f.client, draftWithPassword("pw"), "p"); }),
              "decoding: the required key \"connection\" is missing");
}

TEST(ConnectionRoutes, UpdateAndSaveSendTheSameRequest)
{
    EngineFixture f;
    // This password must not reach the engine: on an update the last argument decides, and nullopt
    // leaves the key out of the body.
    const ConnectionDraft draft = draftWithPassword("typed but not passed");
    f.reply(200, R"({"connection":)" + kConnection + R"(,"databases":["a","b"]})");
    const SavedConnection saved = saveConnection(f.client, "c1", draft, std::nullopt);
    EXPECT_EQ(saved.connection.id, "c1");
    EXPECT_EQ(saved.databases, (std::vector<std::string>{"a", "b"}));
    // Stored before updateConnection runs, because last() would then return the update's request.
    const ReceivedRequest save = f.last();
    // The scripted reply stays in place, so both calls decode the same text and their connections
    // can be compared.
    EXPECT_EQ(updateConnection(f.client, "c1", draft, std::nullopt), saved.connection);
    const ReceivedRequest update = f.last();
    EXPECT_EQ(save.method, "PUT");
    EXPECT_EQ(save.target, "/v1/connections/c1");
    // The raw text includes the request line and headers, so this is stricter than comparing
    // target and body.
    EXPECT_EQ(save.raw, update.raw);
    EXPECT_EQ(keysOf(save.body), kDraftKeys); // the stored password is kept
    EXPECT_EQ(json::Json::parse(save.body)["validate"], true);

    saveConnection(f.client, "c1", draft, std::string("new"));
    EXPECT_EQ(json::Json::parse(f.last().body)["password"], "new");

    f.reply(200, R"({"connection":)" + kConnection + R"(,"databases":null})");
    EXPECT_TRUE(saveConnection(f.client, "c1", draft, std::nullopt).databases.empty());
    f.reply(200, R"({"connection":)" + kConnection + "}");
    EXPECT_TRUE(saveConnection(f.client, "c1", draft, std::nullopt).databases.empty());
}

TEST(ConnectionRoutes, ValidateHasNoBody)
{
    EngineFixture f;
    f.reply(200, R"({"validation":)" + kValidation + R"(,"databases":["shop"]})");
    const ProbeOutcome outcome = validateConnection(f.client, "c1");
    EXPECT_TRUE(outcome.validation.ok);
    EXPECT_EQ(outcome.databases, std::vector<std::string>{"shop"});
    EXPECT_EQ(f.last().method, "POST");
    EXPECT_EQ(f.last().target, "/v1/connections/c1/validate");
    // A request without a body must not announce one either; find gives npos when the header is
    // absent.
    EXPECT_EQ(f.last().raw.find("Content-Length"), std::string::npos);
}

TEST(ConnectionRoutes, DeleteAcceptsAny2xx)
{
    EngineFixture f;
    // A 204 carries no body, so the reply is scripted as raw HTTP text; the reply() calls further
    // down replace this handler.
    f.engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 204 No Content\r\n\r\n"}; });
    EXPECT_EQ(failureOf([&] { deleteConnection(f.client, "c1"); }), "no error");
    EXPECT_EQ(f.last().method, "DELETE");
    EXPECT_EQ(f.last().target, "/v1/connections/c1");
    EXPECT_EQ(f.last().body, "");
    // On success only the status is judged, so text that would fail JSON decoding still counts as
    // a completed delete.
    f.reply(200, "not json at all");
    EXPECT_EQ(failureOf([&] { deleteConnection(f.client, "c1"); }), "no error");
    f.reply(299, "");
    EXPECT_EQ(failureOf([&] { deleteConnection(f.client, "c1"); }), "no error");
    f.reply(404, R"({"code":"not_found","message":"No such connection.","recoverable":false})");
    EXPECT_EQ(failureOf([&] { deleteConnection(f.client, "c1"); }), "rejected: not_found");
    // 299 is the last accepted status and 300 the first refused one; the code here is built from
    // the status number.
    f.reply(300, "");
    EXPECT_EQ(failureOf([&] { deleteConnection(f.client, "c1"); }), "rejected: http_300");
}

TEST(ConnectionRoutes, AnIdCanNoLongerChangeTheRoute)
{
    EngineFixture f;
    const std::string id = "a/b?c#d%e f";
    // Slash becomes %2F, question mark %3F, hash %23, percent %25 and space %20, so the id stays
    // one path segment and cannot start a query or fragment.
    const std::string segment = "a%2Fb%3Fc%23d%25e%20f";
    // The reply in each row fits its route, so the call gets through decoding and the target is
    // what the row really tests. The route text only labels a failure.
    const struct {
        const char* route;
        std::string reply;
        std::function<void(const DaemonClient&)> call;
        std::string target;
    } cases[] = {
        {"connection", kConnection, [&](const DaemonClient& c) { connection(c, id); }, "/v1/connections/" + segment},
        {"update", R"({"connection":)" + kConnection + "}",
         [&](const DaemonClient& c) { updateConnection(c, id, ConnectionDraft(), std::nullopt); }, "/v1/connections/" + segment},
        {"save", R"({"connection":)" + kConnection + "}",
         [&](const DaemonClient& c) { saveConnection(c, id, ConnectionDraft(), std::nullopt); }, "/v1/connections/" + segment},
        {"validate", R"({"validation":)" + kValidation + "}", [&](const DaemonClient& c) { validateConnection(c, id); },
         "/v1/connections/" + segment + "/validate"},
        {"delete", "", [&](const DaemonClient& c) { deleteConnection(c, id); }, "/v1/connections/" + segment},
        {"dot segment", kConnection, [&](const DaemonClient& c) { connection(c, ".."); }, "/v1/connections/%2E%2E"},
        {"project", R"({"connections":[]})", [&](const DaemonClient& c) { connections(c, "p&x=1#y"); },
         "/v1/connections?project=p%26x%3D1%23y"},
    };
    for (const auto& c : cases) {
        f.reply(200, c.reply);
        EXPECT_EQ(failureOf([&] { c.call(f.client); }), "no error") << c.route;
        EXPECT_EQ(f.last().target, c.target) << c.route;
    }
}

TEST(ConnectionRoutes, UnencodableProjectIsNeverSent)
{
    EngineFixture f;
    // The byte FF cannot occur in UTF-8, so encoding the project throws before a request is made;
    // the empty request record below confirms it.
    EXPECT_THROW(connections(f.client, "bad\xFF"), EncodingError);
    EXPECT_THROW(createConnection(f.client, ConnectionDraft(), "bad\xFF"), EncodingError);
    EXPECT_TRUE(f.engine.requests().empty());
}
