/*
 * Checks the agent's state record: decoding a full report, treating some keys as optional, naming
 * the first bad key, writing the keys back in a fixed order, and deciding whether the installed
 * program differs from the bundled one. The decoding tests alter copies of one valid report, so a
 * failure comes from the altered key alone. The reading order is part of what is tested, since it
 * decides which of two errors is reported and the order of the written keys.
 */
#include "records/agent/AgentState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The last key is not one the record knows; it must be passed over without an error. Both program
// paths are the same here.
const char* kReport = R"({
  "installed": true, "managed": true, "healthy": true, "loaded": true, "running": true, "pid": 4242,
  "plist_path": "/home/u/.config/systemd/user/org.pindrel.desktop.engine.service",
  "program": "/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld", "program_exists": true,
  "bundled_program": "/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld",
  "log_path": "/home/u/.local/state/Pindrel/engine.log", "error_log_path": "/home/u/.local/state/Pindrel/engine.err.log",
  "last_exit_status": 0, "extra": "ignored"
})";

json::Json agentReport() { return json::Json::parse(kReport); }

} // namespace

TEST(AgentState, DecodesAReport)
{
    const auto s = json::decode<AgentState>(kReport);
    EXPECT_TRUE(s.installed && s.managed && s.healthy && s.loaded && s.running && s.programExists);
    EXPECT_EQ(s.pid, 4242);
    EXPECT_EQ(s.plistPath, "/home/u/.config/systemd/user/org.pindrel.desktop.engine.service");
    EXPECT_EQ(s.program, "/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld");
    EXPECT_EQ(s.bundledProgram, s.program);
    EXPECT_EQ(s.logPath, "/home/u/.local/state/Pindrel/engine.log");
    EXPECT_EQ(s.errorLogPath, "/home/u/.local/state/Pindrel/engine.err.log");
    EXPECT_EQ(s.lastExitStatus, 0);
}

TEST(AgentState, OptionalMembersMissingOrNullAreAbsent)
{
    // A missing key and a null one give the same result, and writing the record leaves the key out
    // instead of writing null.
    for (const auto* key : {"pid", "program", "bundled_program", "last_exit_status"}) {
        json::Json missing = agentReport();
        missing.erase(key);
        json::Json null = agentReport();
        null[key] = nullptr;
        for (const auto& body : {missing, null}) {
            const auto s = json::decode<AgentState>(body.dump());
            EXPECT_EQ(s.toJson().contains(key), false) << key;
        }
    }
}

TEST(AgentState, FailuresNameTheFirstBadKeyInReadingOrder)
{
    struct Case {
        std::function<void(json::Json&)> change;
        std::string text;
    };
    // The cases with two faults show the order: with both "error_log_path" and "program_exists"
    // gone, the latter is reported because it is read first. Types are not converted: 1 is no
    // Boolean, true is no integer, the string "4242" is no number, and 2.5 is refused as not
    // whole.
    const Case cases[] = {
        {[](json::Json& j) { j.erase("log_path"); }, R"(the required key "log_path" is missing)"},
        {[](json::Json& j) { j["installed"] = nullptr; }, R"(the required key "installed" is null)"},
        {[](json::Json& j) { j["healthy"] = 1; }, "healthy: expected a Boolean, found a number"},
        {[](json::Json& j) { j["pid"] = "4242"; }, "pid: expected an integer, found a string"},
        {[](json::Json& j) { j["pid"] = 2.5; }, "pid: expected a whole number, found 2.5"},
        // "program" is read before "plist_path" although it is declared after it.
        {[](json::Json& j) { j.erase("plist_path"); j["program"] = false; },
         "program: expected a string, found a Boolean"},
        {[](json::Json& j) { j.erase("error_log_path"); j.erase("program_exists"); },
         R"(the required key "program_exists" is missing)"},
        {[](json::Json& j) { j["last_exit_status"] = true; }, "last_exit_status: expected an integer, found a Boolean"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the changes do not add up.
        json::Json body = agentReport();
        c.change(body);
        EXPECT_THAT([&] { json::decode<AgentState>(body.dump()); }, ThrowsMessage<json::DecodeError>(StrEq(c.text)))
            << body.dump();
    }
}

TEST(AgentState, WritesItsKeysInReadingOrder)
{
    const auto s = json::decode<AgentState>(kReport);
    // Compared as text because the order of the keys matters here; the unknown key of the report
    // is gone.
    EXPECT_EQ(s.toJson().dump(),
              R"({"installed":true,"managed":true,"healthy":true,"loaded":true,"running":true,"pid":4242,)"
              R"("program":"/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld",)"
              R"("plist_path":"/home/u/.config/systemd/user/org.pindrel.desktop.engine.service",)"
              R"("program_exists":true,)"
              R"("bundled_program":"/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld",)"
              R"("log_path":"/home/u/.local/state/Pindrel/engine.log",)"
              R"("error_log_path":"/home/u/.local/state/Pindrel/engine.err.log","last_exit_status":0})");
    EXPECT_EQ(json::decode<AgentState>(s.toJson().dump()), s);

    // The values follow the order of declaration, in which the plist path comes before the
    // program, not the order of reading. A member added in the middle would shift those after it.
    const AgentState bare{false, false, false, false, false, std::nullopt, "/p", std::nullopt, false,
                          std::nullopt, "/l", "/e", std::nullopt};
    // The four absent optionals leave no trace, while false flags are still written.
    EXPECT_EQ(bare.toJson().dump(),
              R"({"installed":false,"managed":false,"healthy":false,"loaded":false,"running":false,)"
              R"("plist_path":"/p","program_exists":false,"log_path":"/l","error_log_path":"/e"})");
    EXPECT_EQ(json::decode<AgentState>(bare.toJson().dump()), bare);
}

TEST(AgentState, PointsElsewhere)
{
    struct Case {
        bool installed;
        std::optional<std::string> program;
        std::optional<std::string> bundled;
        bool expected;
    };
    // True needs an installed agent, both paths present and two different texts. With either path
    // absent there is nothing to compare, so the answer is false.
    const Case cases[] = {
        {true, "/old/pindreld", "/new/pindreld", true},
        {false, "/old/pindreld", "/new/pindreld", false},
        {true, std::nullopt, "/new/pindreld", false},
        {true, "/old/pindreld", std::nullopt, false},
        {true, "/new/pindreld", "/new/pindreld", false},
        // A precomposed and a decomposed "é" are the same text.
        {true, "/Caf\u00e9/pindreld", "/Cafe\u0301/pindreld", false},
        // No path normalisation: a doubled slash is a different text.
        {true, "/new//pindreld", "/new/pindreld", true},
    };
    // The other members keep their defaults, as the answer rests on these three alone.
    for (const auto& c : cases) {
        AgentState s;
        s.installed = c.installed;
        s.program = c.program;
        s.bundledProgram = c.bundled;
        EXPECT_EQ(s.pointsElsewhere(), c.expected) << c.program.value_or("-") << " " << c.bundled.value_or("-");
    }
}
