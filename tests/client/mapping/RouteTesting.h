#pragma once
// A fake engine and a client on its socket, with the request it last received.

#include "client/core/DaemonClient.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace pindrel::test {

/// An id holding every character that could change a route if sent raw, and its one-segment form.
inline const std::string kHostileID = "a/b?c#d%e f";
inline const std::string kHostileSegment = "a%2Fb%3Fc%23d%25e%20f";

class RouteTest : public ::testing::Test {
protected:
    FakeEngine engine;
    DaemonClient client{engine.path()};

    void reply(int status, const json::Json& body) { engine.replyJson(status, body.dump()); }
    void replyRaw(int status, const std::string& body) { engine.replyJson(status, body); }

    ReceivedRequest last() const { return engine.lastRequest(); }
    /// The last body as an unordered JSON object (key order carries no meaning in bodies).
    nlohmann::json lastBody() const { return nlohmann::json::parse(engine.lastRequest().body); }
};

} // namespace pindrel::test
