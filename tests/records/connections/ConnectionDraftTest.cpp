/*
 * Pins what a connection form sends and when it counts as pointing at another server. A draft is
 * either new, with defaults, or made from a saved connection by editing(); payload() then turns it
 * into the request body, and movesEndpoint() compares it with the saved record. The password
 * travels separately as an argument of payload(), so the tests check that neither editing nor the
 * draft's own field puts it into the body.
 */
#include "records/connections/ConnectionDraft.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The fields copied by editing() are set to values that differ from a new draft's defaults, such
// as port 5433 against 3306, so a field that was not copied shows up. Only the engine varies
// between tests.
DaemonConnection saved(std::string engine = "postgres_16")
{
    DaemonConnection c;
    c.id = "c1";
    c.name = "Warehouse";
    c.role = ConnectionRole::target;
    c.kind = ConnectionKind::local;
    c.engine = std::move(engine);
    c.engineLabel = "PostgreSQL 16";
    c.host = "db.example";
    c.port = 5433;
    c.username = "loader";
    c.hasPassword = true;
    c.defaultDatabase = "dw";
    c.notes = "n";
    c.tlsMode = TLSMode::require;
    return c;
}

} // namespace

TEST(ConnectionDraft, NewDraftPayloadCarriesTheDefaults)
{
    const ConnectionDraft draft;
    // Comparing the dumped text pins the key order as well as the values; validate follows the
    // form fields and password, when given, comes last.
    EXPECT_EQ(draft.payload(false, std::nullopt).dump(),
              R"({"name":"","role":"source","kind":"standard","engine":"mysql_8","host":"","port":3306,)"
              R"("username":"","default_database":"","notes":"","tls_mode":"default","validate":false})");
    EXPECT_EQ(draft.payload(true, std::string("s3cret")).dump(),
              R"({"name":"","role":"source","kind":"standard","engine":"mysql_8","host":"","port":3306,)"
              R"("username":"","default_database":"","notes":"","tls_mode":"default","validate":true,"password":"s3cret"})");
}

TEST(ConnectionDraft, PasswordKeyFollowsTheArgumentOnly)
{
    ConnectionDraft draft;
    draft.password = "typed";
    const json::Json none = draft.payload(true, std::nullopt);
    EXPECT_FALSE(none.contains("password")); // the draft's own field is never read
    // Ten form fields plus validate make 11 keys; a password argument makes it 12.
    EXPECT_EQ(none.size(), 11u);
    // An empty password is still an argument, so the key is written with an empty text. Only
    // nullopt leaves it out.
    const json::Json empty = draft.payload(false, std::string());
    ASSERT_TRUE(empty.contains("password"));
    EXPECT_EQ(empty["password"], "");
    EXPECT_EQ(empty["validate"], false);
    EXPECT_EQ(empty.size(), 12u);
}

TEST(ConnectionDraft, EditingCopiesEverythingButThePassword)
{
    const ConnectionDraft draft = ConnectionDraft::editing(saved());
    EXPECT_EQ(draft.name, "Warehouse");
    EXPECT_EQ(draft.role, ConnectionRole::target);
    EXPECT_EQ(draft.kind, ConnectionKind::local);
    EXPECT_EQ(draft.engine, DatabaseEngine::postgres16);
    EXPECT_FALSE(draft.unrecognisedEngine);
    EXPECT_EQ(draft.host, "db.example");
    EXPECT_EQ(draft.port, 5433);
    EXPECT_EQ(draft.username, "loader");
    // The saved record says it has a password, but the draft starts with an empty one.
    EXPECT_EQ(draft.password, "");
    EXPECT_EQ(draft.defaultDatabase, "dw");
    EXPECT_EQ(draft.notes, "n");
    EXPECT_EQ(draft.tlsMode, TLSMode::require);
    EXPECT_FALSE(draft.payload(true, std::nullopt).contains("password"));
}

TEST(ConnectionDraft, UnknownEngineFallsBackAndIsNeverSent)
{
    const ConnectionDraft draft = ConnectionDraft::editing(saved("oracle_23"));
    // An engine text with no matching case falls back to mysql8, the same engine a new draft has,
    // and the original text is kept in unrecognisedEngine.
    EXPECT_EQ(draft.engine, DatabaseEngine::mysql8);
    EXPECT_EQ(draft.unrecognisedEngine, "oracle_23");
    const std::string body = draft.payload(true, std::nullopt).dump();
    EXPECT_NE(body.find(R"("engine":"mysql_8")"), std::string::npos);
    EXPECT_EQ(body.find("oracle"), std::string::npos);
}

TEST(ConnectionDraft, MovesEndpoint)
{
    const DaemonConnection stored = saved();
    // Only host, port and user name can move the endpoint; the second case changes the other
    // fields together, password included. Spaces, tabs and newlines around the host are ignored,
    // but those around the user name count, and letter case matters for both.
    const struct {
        const char* what;
        std::function<void(ConnectionDraft&)> edit;
        bool moves;
    } cases[] = {
        {"nothing", [](ConnectionDraft&) {}, false},
        {"name, role, kind, engine, database, notes, TLS",
         [](ConnectionDraft& d) {
             d.name = "x";
             d.role = ConnectionRole::hub;
             d.kind = ConnectionKind::standard;
             d.engine = DatabaseEngine::mysql57;
             d.defaultDatabase = "y";
             d.notes = std::string("z"); // a built string: assigning the literal trips a false -Wrestrict in GCC 12 -O3
             d.tlsMode = TLSMode::off;
             d.password = "new";
         },
         false},
        {"host with surrounding spaces and newlines", [](ConnectionDraft& d) { d.host = " \tdb.example\n "; }, false},
        {"another host", [](ConnectionDraft& d) { d.host = "db2.example"; }, true},
        {"host letter case", [](ConnectionDraft& d) { d.host = "DB.example"; }, true},
        {"port only", [](ConnectionDraft& d) { d.port = 5432; }, true},
        {"user name letter case", [](ConnectionDraft& d) { d.username = "Loader"; }, true},
        {"user name with a trailing space", [](ConnectionDraft& d) { d.username = "loader "; }, true},
    };
    for (const auto& c : cases) {
        // A fresh draft for each case keeps one edit from leaking into the next.
        ConnectionDraft draft = ConnectionDraft::editing(stored);
        c.edit(draft);
        EXPECT_EQ(draft.movesEndpoint(stored), c.moves) << c.what;
    }
}

TEST(ConnectionDraft, MovesEndpointComparesCanonicalText)
{
    DaemonConnection stored = saved();
    // The stored é takes the two bytes C3 A9, while the draft below spells it as e plus CC 81,
    // three bytes. Comparing raw bytes would report a move for text that reads the same.
    stored.host = "caf\xC3\xA9.example"; // é precomposed
    stored.username = "ren\xC3\xA9";
    ConnectionDraft draft = ConnectionDraft::editing(stored);
    draft.host = "caf" "e\xCC\x81" ".example"; // e + combining acute
    draft.username = "ren" "e\xCC\x81";
    EXPECT_FALSE(draft.movesEndpoint(stored));

    // Only the typed side is trimmed.
    stored.host = " db.example";
    // The typed host is trimmed to "db.example" while the stored one keeps its leading space, so
    // identical input counts as a move.
    draft.host = " db.example";
    // Puts the user name back to the stored bytes, leaving the host as the only possible
    // difference.
    draft.username = stored.username;
    EXPECT_TRUE(draft.movesEndpoint(stored));
}
