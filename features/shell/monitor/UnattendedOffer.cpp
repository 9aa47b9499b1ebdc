#include "features/shell/monitor/UnattendedOffer.h"

namespace pindrel::UnattendedOffer {
namespace {

constexpr const char* kNotInstalled = "Pindrel's engine stops when you quit, and nothing starts it at login, so "
                                      "schedules and change capture only run while Pindrel is open.";
constexpr const char* kCopyGone = "The engine is set to start at login from a copy of Pindrel that is no longer "
                                  "there, so at the next login nothing will start.";
constexpr const char* kWouldNotStart =
    "The engine is registered to start at login, but that registration would not start it.";

} // namespace

std::optional<std::string> gap(const AgentState& agent)
{
    if (!agent.installed)
        return kNotInstalled;
    // Compared exactly: any other path is another copy.
    if (agent.program && agent.bundledProgram && *agent.program != *agent.bundledProgram)
        return kCopyGone;
    if (agent.programExists)
        return agent.healthy ? std::nullopt : std::optional<std::string>(kWouldNotStart);
    return kCopyGone;
}

} // namespace pindrel::UnattendedOffer
