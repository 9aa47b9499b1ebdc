/*
 * Pins the wire form of saved connections, their validation results and the envelopes that carry
 * them. One realistic reply is decoded as it stands, then varied one key at a time to separate
 * what is tolerated from what is refused, and finally written back and decoded again. Reading is
 * lenient about order and unknown keys but strict about types, while writing has a fixed key
 * order. The exact error texts, including the path to the value, are part of what is checked.
 */
#include "records/connections/ConnectionValidation.h"
#include "records/connections/SavedConnection.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

// The reply carries two keys that the records do not keep, extra and created_by, so decoding it
// also shows that unknown keys are ignored. The line breaks fall between JSON tokens, where a
// parser skips them.
const std::string kConnection = R"({"id":"c_7f3a","name":"Orders primary","role":"source","kind":"standard",
"engine":"mysql_8","engine_label":"MySQL 8","host":"db1.internal","port":3306,"username":"sync",
"has_password":true,"default_database":"shop","notes":"Primary in Frankfurt","tls_mode":"verify-full",
"validation":{"at":"2024-05-01T10:00:00.250Z","ok":false,"error":"access denied","age_seconds":42,
"latency_ms":3,"server_version":"8.0.36","engine_detected":"mysql_8","engine_mismatch":null,"extra":1},
"created_by":"engine"})";

} // namespace

TEST(DaemonConnection, ReadsARealisticReply)
{
    const auto c = json::decode<DaemonConnection>(kConnection);
    EXPECT_EQ(c.id, "c_7f3a");
    EXPECT_EQ(c.name, "Orders primary");
    EXPECT_EQ(c.role, ConnectionRole::source);
    EXPECT_EQ(c.kind, ConnectionKind::standard);
    EXPECT_EQ(c.engine, "mysql_8");
    EXPECT_EQ(c.engineLabel, "MySQL 8");
    EXPECT_EQ(c.host, "db1.internal");
    EXPECT_EQ(c.port, 3306);
    EXPECT_EQ(c.username, "sync");
    EXPECT_TRUE(c.hasPassword);
    EXPECT_EQ(c.defaultDatabase, "shop");
    EXPECT_EQ(c.notes, "Primary in Frankfurt");
    EXPECT_EQ(c.tlsMode, TLSMode::verifyFull);
    ASSERT_TRUE(c.validation);
    const ConnectionValidation& v = *c.validation;
    // The fraction of a second has to survive parsing: the whole second plus 250 ms must equal the
    // decoded time.
    EXPECT_EQ(v.at, *parseTimestamp("2024-05-01T10:00:00Z") + 250ms);
    EXPECT_EQ(v.ageSeconds, 42);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.error, "access denied");
    EXPECT_EQ(v.latencyMillis, 3);
    EXPECT_EQ(v.serverVersion, "8.0.36");
    EXPECT_EQ(v.engineDetected, "mysql_8");
    // The reply has an explicit null here, which reads the same as a missing key.
    EXPECT_FALSE(v.engineMismatch);
}

TEST(DaemonConnection, ToleratesOnlyTheMissingTLSModeAndUnknownEngines)
{
    const std::string base = kConnection;
    // The expected text "decoded" stands for success; anything else is the error message.
    // Replacement values are JSON text, so a string needs its own inner quotes. A missing or null
    // tls_mode is accepted but an unknown word is not, whereas engine is plain text and takes any
    // word. A missing nested key is reported against its parent, as in "validation: ...", and a
    // bad nested value against its full path, as in "validation.at: ...".
    const struct {
        std::string body;
        std::string failure;
    } cases[] = {
        {without(base, "/tls_mode"), "decoded"},
        {with(base, "/tls_mode", "null"), "decoded"},
        {with(base, "/tls_mode", R"("verify_full")"), "tls_mode: unknown value \"verify_full\""},
        {with(base, "/tls_mode", "3"), "tls_mode: expected a string, found a number"},
        {with(base, "/engine", R"("oracle_23")"), "decoded"},
        {without(base, "/validation"), "decoded"},
        {with(base, "/validation", "null"), "decoded"},
        {without(base, "/engine_label"), "the required key \"engine_label\" is missing"},
        {with(base, "/notes", "null"), "the required key \"notes\" is null"},
        {with(base, "/role", R"("Source")"), "role: unknown value \"Source\""},
        {with(base, "/kind", R"("remote")"), "kind: unknown value \"remote\""},
        {with(base, "/port", R"("3306")"), "port: expected an integer, found a string"},
        {with(base, "/port", "3306.5"), "port: expected a whole number, found 3306.5"},
        {with(base, "/has_password", "1"), "has_password: expected a Boolean, found a number"},
        {with(base, "/validation", "{}"), "validation: the required key \"at\" is missing"},
        {with(base, "/validation", "[]"), "validation: expected an object, found an array"},
        {without(base, "/validation/latency_ms"), "validation: the required key \"latency_ms\" is missing"},
        {with(base, "/validation/ok", "null"), "validation: the required key \"ok\" is null"},
        {with(base, "/validation/at", R"("2024-05-01 10:00:00")"),
         "validation.at: not an RFC 3339 timestamp: 2024-05-01 10:00:00"},
        {with(base, "/validation/server_version", "8"), "validation.server_version: expected a string, found a number"},
        {without(without(without(base, "/username"), "/name"), "/engine_label"),
         "the required key \"name\" is missing"}, // fields are read in declared order
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeFailure<DaemonConnection>(c.body), c.failure) << c.body;

    // Decoding without an error is not enough: the missing mode must become the default case and
    // the unknown engine must keep its text.
    EXPECT_EQ(json::decode<DaemonConnection>(without(base, "/tls_mode")).tlsMode, TLSMode::default_);
    EXPECT_EQ(json::decode<DaemonConnection>(with(base, "/engine", R"("oracle_23")")).engine, "oracle_23");
}

TEST(DaemonConnection, WritesItsKeyListAndLeavesAbsentValidationOut)
{
    const auto c = json::decode<DaemonConnection>(kConnection);
    // The written order is not the order of the reply: engine_label, has_password,
    // default_database and tls_mode come after validation. The null engine_mismatch and the two
    // unknown keys are gone.
    EXPECT_EQ(c.toJson().dump(),
              R"({"id":"c_7f3a","name":"Orders primary","role":"source","kind":"standard","engine":"mysql_8",)"
              R"("host":"db1.internal","port":3306,"username":"sync","notes":"Primary in Frankfurt",)"
              R"("validation":{"at":"2024-05-01T10:00:00.250Z","ok":false,"error":"access denied",)"
              R"("age_seconds":42,"latency_ms":3,"server_version":"8.0.36","engine_detected":"mysql_8"},)"
              R"("engine_label":"MySQL 8","has_password":true,"default_database":"shop","tls_mode":"verify-full"})");
    // Nothing the record holds is lost in writing, so decoding the output gives an equal record.
    EXPECT_EQ(json::decode<DaemonConnection>(c.toJson().dump()), c);

    // Both keys are removed, yet they behave differently on writing: the validation stays out,
    // while the mode comes back as an explicit default.
    const auto bare = json::decode<DaemonConnection>(without(without(kConnection, "/validation"), "/tls_mode"));
    const std::string written = bare.toJson().dump();
    EXPECT_EQ(written.find("validation"), std::string::npos);
    EXPECT_NE(written.find(R"("tls_mode":"default")"), std::string::npos); // always written
    EXPECT_EQ(json::decode<DaemonConnection>(written), bare);
}

TEST(ConnectionValidation, RoundTripLeavesAbsentOptionalsOut)
{
    const std::string minimal = R"({"at":"2024-05-01T10:00:00Z","ok":true,"age_seconds":0,"latency_ms":12})";
    const auto v = json::decode<ConnectionValidation>(minimal);
    EXPECT_TRUE(v.ok);
    EXPECT_FALSE(v.error || v.serverVersion || v.engineDetected || v.engineMismatch);
    // Comparing against the input text shows that unset optionals leave no key behind, not even a
    // null.
    EXPECT_EQ(v.toJson().dump(), minimal);

    // With every optional present the text must also come back unchanged, which fixes their places
    // between the required keys. The age of -1 passes through, so no range is enforced on it.
    const std::string full = R"({"at":"2024-05-01T10:00:00Z","ok":true,"error":"e","age_seconds":-1,"latency_ms":9,)"
                             R"("server_version":"16.2","engine_detected":"postgres_16","engine_mismatch":"declared MySQL"})";
    EXPECT_EQ(json::decode<ConnectionValidation>(full).toJson().dump(), full);
}

TEST(ConnectionEnvelopes, DatabasesAreOptionalTheRecordIsNot)
{
    const std::string validation = R"({"at":"2024-05-01T10:00:00Z","ok":true,"age_seconds":0,"latency_ms":1})";
    const auto probe = json::decode<ProbeEnvelope>(R"({"validation":)" + validation + R"(,"databases":["b","a"]})");
    // The names keep the order they were sent in; they are not sorted.
    EXPECT_EQ(probe.databases, (std::vector<std::string>{"b", "a"}));
    // A null list reads as unset rather than as an empty list.
    EXPECT_FALSE(json::decode<ProbeEnvelope>(R"({"validation":)" + validation + R"(,"databases":null})").databases);
    EXPECT_EQ(decodeFailure<ProbeEnvelope>(R"({"databases":[]})"), "the required key \"validation\" is missing");
    EXPECT_EQ(decodeFailure<ProbeEnvelope>(R"({"validation":)" + validation + R"(,"databases":["a",1]})"),
              "databases[1]: expected a string, found a number");
    EXPECT_EQ(probe.toJson().dump(), R"({"validation":)" + validation + R"(,"databases":["b","a"]})");

    EXPECT_EQ(decodeFailure<CreateEnvelope>(R"({"databases":[]})"), "the required key \"connection\" is missing");
    // The id is there, so the next field in declared order, name, is the first one reported, with
    // the envelope's key in front.
    EXPECT_EQ(decodeFailure<CreateEnvelope>(R"({"connection":{"id":"x"}})"),
              "connection: the required key \"name\" is missing");
    // With no database list, the envelope writes the connection key alone.
    const CreateEnvelope created{json::decode<DaemonConnection>(kConnection), std::nullopt};
    EXPECT_EQ(created.toJson().dump(), R"({"connection":)" + created.connection.toJson().dump() + "}");
    EXPECT_EQ(json::decode<CreateEnvelope>(created.toJson().dump()).connection, created.connection);
}

TEST(ProbeOutcome, DatabaseOrderCounts)
{
    const auto v = json::decode<ConnectionValidation>(R"({"at":"2024-05-01T10:00:00Z","ok":true,"age_seconds":0,"latency_ms":1})");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((ProbeOutcome{v, {"a", "b"}}), (ProbeOutcome{v, {"a", "b"}}));
    EXPECT_NE((ProbeOutcome{v, {"a", "b"}}), (ProbeOutcome{v, {"b", "a"}}));
}
