#pragma once
// Helpers for record tests: decode a reply text, and make variants of a realistic reply.

#include "client/core/DaemonClient.h"
#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"
#include "tests/support/FakeEngine.h"

#include <chrono>
#include <functional>
#include <set>
#include <string>

namespace pindrel::test {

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
    DaemonClient client{engine.path(), std::chrono::seconds(5)};

    void reply(int status, std::string body) { engine.replyJson(status, std::move(body)); }
    ReceivedRequest last() const { return engine.lastRequest(); }
};

} // namespace pindrel::test
