#pragma once
// Helpers for record tests: decode a reply body the way the client does, report the failure text, and
// derive broken variants of a realistic reply (a key removed, set to null or to a wrong type).

#include "client/core/DaemonClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pindrel::test {

/// The decoding detail the client reports for `body`, or "decoded" when it reads as T.
template <class T>
std::string decodeFailure(const std::string& body)
{
    try {
        DaemonClient::decodeBody<T>(body);
    } catch (const DaemonException& e) {
        if (const auto* d = e.error().as<DaemonError::Decoding>())
            return d->detail;
        return "not a decoding error: " + std::string(e.what());
    }
    return "decoded";
}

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

} // namespace pindrel::test
