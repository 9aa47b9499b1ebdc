/*
 * Checks how the login agent's systemd unit decides who owns the engine. unitProgram takes the
 * program path out of the unit's text, and launchAgentOwnsTheEngine accepts the unit only if that
 * path leads to an executable file. The second test rewrites one unit file step by step, so its
 * order matters.
 */
#include "client/supervisor/DaemonSupervisor.h"
#include "client/supervisor/LoginAgentUnit.h"
#include "tests/client/supervisor/SupervisorFixture.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(UnitProgram, FirstWordOfExecStartInTheServiceSection)
{
    struct Case {
        std::string unit;
        std::optional<std::string> program;
    };
    // An empty ExecStart= clears what came before it, so /second is the result after /first, and a
    // unit ending with the empty form has no program. Prefix signs such as -@ are dropped. In the
    // escape case \x41, \102 and \s become A, B and a space. An unclosed quote gives no program at
    // all, not a partial path.
    const std::vector<Case> cases = {
        {"[Service]\nExecStart=/opt/p/pindreld --serve\n", "/opt/p/pindreld"},
        {"[Service]\nExecStart = /opt/p/pindreld\n", "/opt/p/pindreld"},
        {"[Service]\nExecStart=-@/opt/p/pindreld pindreld\n", "/opt/p/pindreld"},
        {"[Service]\nExecStart=\"/opt/My Apps/pindreld\" --x\n", "/opt/My Apps/pindreld"},
        {"[Service]\nExecStart=/opt/My\\ Apps/pindreld\n", "/opt/My Apps/pindreld"},
        // Doubled specifier and variable signs, and the C-style escapes systemd writes.
        {"[Service]\nExecStart=\"/opt/100%% $$ure/pindreld\"\n", "/opt/100% $ure/pindreld"},
        {"[Service]\nExecStart=\"/opt/\\x41\\102\\sC\\\"D\\\\E/pindreld\"\n", "/opt/AB C\"D\\E/pindreld"},
        {"[Service]\n# ExecStart=/commented\nExecStart=\\\n  /opt/p/pindreld\n", "/opt/p/pindreld"},
        {"[Service]\nExecStart=/first\nExecStart=\nExecStart=/second\n", "/second"},
        {"[Unit]\nExecStart=/wrong/section\n", std::nullopt},
        {"[Service]\nExecStartPre=/pre\n", std::nullopt},
        {"[Service]\nExecStart=\n", std::nullopt},
        {"[Service]\nExecStart=\"/unterminated\n", std::nullopt},
        {"", std::nullopt},
        {"\x01\x02 not a unit", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitProgram(c.unit), c.program) << c.unit;
}

using LoginAgentOwnership = SupervisorFixture;

TEST_F(LoginAgentOwnership, OnlyAnExecutableFileOwnsTheEngine)
{
    EXPECT_FALSE(DaemonSupervisor::launchAgentOwnsTheEngine(unitPath())); // no unit file

    installUnit(path("missing"));
    EXPECT_FALSE(DaemonSupervisor::launchAgentOwnsTheEngine(unitPath()));

    writeText(path("plain"), "data");
    installUnit(path("plain"));
    EXPECT_FALSE(DaemonSupervisor::launchAgentOwnsTheEngine(unitPath()));

    // A folder usually has execute bits too, so testing those alone would accept it.
    installUnit(folder("a-folder"));
    EXPECT_FALSE(DaemonSupervisor::launchAgentOwnsTheEngine(unitPath()));

    installUnit(writeScript(path("engine"), "exit 0"));
    EXPECT_TRUE(DaemonSupervisor::launchAgentOwnsTheEngine(unitPath()));
}
