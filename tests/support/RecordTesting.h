#pragma once
// Shared checks for record and route tests: decoding failures and their texts, broken variants of a
// realistic reply, writing back, and a fake engine with a client on its socket.

#include "client/core/DaemonClient.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel::test {

/// "decoded" when the call succeeds, else the decoding error's detail (or "other: …").
inline std::string decodingDetail(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* d = e.error().as<DaemonError::Decoding>())
            return d->detail;
        return "other: " + e.error().plainText();
    }
    return "decoded";
}

/// The engine's message of a rejection, or "not rejected".
inline std::string rejectedMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* r = e.error().as<DaemonError::Rejected>())
            return r->error.message;
        return "other: " + e.error().plainText();
    }
    return "not rejected";
}

inline Timestamp at(std::string_view text)
{
    const auto t = parseTimestamp(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(Timestamp{});
}

/// Same keys and values, whatever their order.
inline bool sameJson(std::string_view actual, std::string_view expected)
{
    return nlohmann::json::parse(actual) == nlohmann::json::parse(expected);
}

/// Every key of `full` is required unless listed in `optional`: removing or nulling a required key fails
/// with its name, an optional one decodes. Then the decoded record writes `full` back exactly, in order
/// (so `full` must list the keys in the record's order).
template <class R>
void checkRecordKeys(const std::string& full, const std::set<std::string>& optional)
{
    const auto parsed = nlohmann::ordered_json::parse(full);
    for (const auto& [key, value] : parsed.items()) {
        auto without = parsed;
        without.erase(key);
        auto nulled = parsed;
        nulled[key] = nullptr;
        const bool isOptional = optional.count(key) > 0;
        const std::string missing = decodingDetail([&] { DaemonClient::decodeBody<R>(without.dump()); });
        const std::string null = decodingDetail([&] { DaemonClient::decodeBody<R>(nulled.dump()); });
        EXPECT_EQ(missing, isOptional ? "decoded" : "the required key \"" + key + "\" is missing") << key;
        EXPECT_EQ(null, isOptional ? "decoded" : "the required key \"" + key + "\" is null") << key;
    }
    for (const auto& key : optional)
        EXPECT_TRUE(parsed.contains(key)) << "the fixture lacks the optional key " << key;
    EXPECT_EQ(DaemonClient::decodeBody<R>(full).toJson().dump(), parsed.dump());
}

/// A client of the fake engine.
inline DaemonClient clientOf(const FakeEngine& engine)
{
    using namespace std::chrono_literals;
    return DaemonClient(engine.path(), 5s);
}

/// The request carried no body at all (no content headers either).
inline bool hasNoBody(const ReceivedRequest& request)
{
    return request.body.empty() && request.raw.find("Content-Length") == std::string::npos;
}

/// The decoding failure's text, or "decoded".
template <class T>
std::string decodeFailure(const std::string& body)
{
    try {
        json::decode<T>(body);
        return "decoded";
    } catch (const json::DecodeError& e) {
        return e.what();
    }
}

/// `body` with the member at the JSON pointer `at` removed.
inline std::string without(const std::string& body, const std::string& at)
{
    json::Json doc = json::Json::parse(body);
    const json::Json::json_pointer pointer(at);
    doc[pointer.parent_pointer()].erase(pointer.back());
    return doc.dump();
}

/// `body` with the member at the JSON pointer `at` set to the JSON text `value`.
inline std::string with(const std::string& body, const std::string& at, const std::string& value)
{
    json::Json doc = json::Json::parse(body);
    doc[json::Json::json_pointer(at)] = json::Json::parse(value);
    return doc.dump();
}

/// The keys of a JSON object text.
inline std::set<std::string> keysOf(const std::string& body)
{
    std::set<std::string> keys;
    const json::Json doc = json::Json::parse(body);
    for (const auto& item : doc.items())
        keys.insert(item.key());
    return keys;
}

/// What a call threw: "decoding: " + detail, "rejected: " + the engine's code, another error's plain
/// text form; "no error" when it returned.
inline std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* d = e.error().as<DaemonError::Decoding>())
            return "decoding: " + d->detail;
        if (const auto* r = e.error().as<DaemonError::Rejected>())
            return "rejected: " + r->error.code;
        return e.error().plainText();
    }
    return "no error";
}

/// A client on a fresh fake engine that answers every request with one reply.
struct EngineFixture {
    FakeEngine engine;
    DaemonClient client{engine.path(), clientLimit};

    void reply(int status, std::string body) { engine.replyJson(status, std::move(body)); }
    ReceivedRequest last() const { return engine.lastRequest(); }
};

template <class T>
T decoded(const json::Json& reply)
{
    return DaemonClient::decodeBody<T>(reply.dump());
}

/// One broken variant of a reply: `key` (inside the object at `at`, a JSON pointer) replaced by
/// `value`, or removed when `value` is discarded.
struct Breakage {
    std::string at;
    std::string key;
    json::Json value = json::Json::value_t::discarded;
    std::string failure;
};

inline json::Json broken(json::Json reply, const Breakage& b)
{
    json::Json& object = b.at.empty() ? reply : reply[json::Json::json_pointer(b.at)];
    if (b.value.is_discarded())
        object.erase(b.key);
    else
        object[b.key] = b.value;
    return reply;
}

/// Every required key of `reply` (top level) must fail when missing or null, with the texts the
/// client uses; `wrongTypes` add a wrong-type case per key with its expected text.
template <class T>
void expectBreakages(const json::Json& reply, const std::vector<Breakage>& cases)
{
    for (const Breakage& b : cases)
        EXPECT_EQ(decodeFailure<T>(broken(reply, b).dump()), b.failure) << b.at << "/" << b.key;
}

/// Missing and null cases for the given required keys of the object at `at`.
inline std::vector<Breakage> missingAndNull(const std::string& at, const std::vector<std::string>& keys,
                                            const std::string& where = "")
{
    std::vector<Breakage> out;
    const std::string prefix = where.empty() ? "" : where + ": ";
    for (const std::string& key : keys) {
        out.push_back({at, key, json::Json::value_t::discarded, prefix + "the required key \"" + key + "\" is missing"});
        out.push_back({at, key, nullptr, prefix + "the required key \"" + key + "\" is null"});
    }
    return out;
}

/// Optional keys read as absent whether missing or null.
template <class T, class Check>
void expectOptionalAbsent(const json::Json& reply, const std::vector<std::string>& keys, Check check)
{
    for (const std::string& key : keys) {
        json::Json missing = reply;
        missing.erase(key);
        json::Json null = reply;
        null[key] = nullptr;
        SCOPED_TRACE(key);
        check(decoded<T>(missing), key);
        check(decoded<T>(null), key);
    }
}

/// Reading and writing again gives the same text: same keys, same order.
template <class T>
void expectRoundTrip(const json::Json& reply)
{
    EXPECT_EQ(decoded<T>(reply).toJson().dump(), reply.dump());
}

/// An id holding every character that could change a route if sent raw, and its one-segment form.
inline const std::string kHostileID = "a/b?c#d%e f";
inline const std::string kHostileSegment = "a%2Fb%3Fc%23d%25e%20f";

/// The request was this method and target with this JSON body (compared by value), or with no body at
/// all (no content headers either) when `body` is absent.
inline void expectSent(const ReceivedRequest& sent, const std::string& method, const std::string& target,
                       const std::optional<std::string>& body)
{
    EXPECT_EQ(sent.method, method);
    EXPECT_EQ(sent.target, target);
    if (body) {
        EXPECT_TRUE(sameJson(sent.body, *body)) << sent.body;
    } else {
        EXPECT_TRUE(hasNoBody(sent)) << sent.raw;
    }
}

/// One route call, the engine's 200 reply to it, and the request it must send.
struct RouteCase {
    std::string name;
    std::function<void(const DaemonClient&)> call;
    std::string reply;
    std::string method;
    std::string target;
    std::optional<std::string> body; // none: the request has no body at all
};

/// Runs every case against one fake engine. With `exactBodies` a body must also be the very text given.
inline void expectRouteCases(const std::vector<RouteCase>& cases, bool exactBodies = false)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.replyJson(200, c.reply);
        c.call(client);
        const ReceivedRequest sent = engine.lastRequest();
        expectSent(sent, c.method, c.target, c.body);
        if (exactBodies && c.body) {
            EXPECT_EQ(sent.body, *c.body);
        }
    }
}

class RouteTest : public ::testing::Test {
protected:
    FakeEngine engine;
    DaemonClient client{engine.path()};

    void reply(int status, const json::Json& body) { engine.replyJson(status, body.dump()); }
    void replyRaw(int status, const std::string& body) { engine.replyJson(status, body); }

    ReceivedRequest last() const { return engine.lastRequest(); }
    /// The last request was this method and target, with this JSON body or none at all.
    void expectRequest(const std::string& method, const std::string& target,
                       const std::optional<nlohmann::json>& body = std::nullopt) const
    {
        expectSent(engine.lastRequest(), method, target, body ? std::optional<std::string>(body->dump()) : std::nullopt);
    }
    /// The last body as an unordered JSON object (key order carries no meaning in bodies).
    nlohmann::json lastBody() const { return nlohmann::json::parse(engine.lastRequest().body); }
};

} // namespace pindrel::test
