#pragma once
// Shared checks for run records and their routes: strict key handling, writing back, and what a fake
// engine received.

#include "client/core/DaemonClient.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>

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

} // namespace pindrel::test
