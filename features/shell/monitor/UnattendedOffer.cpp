/*
 * Checks the login agent step by step and returns the text for the first check that fails, or
 * nothing.
 */
#include "features/shell/monitor/UnattendedOffer.h"

#include "features/shell/text/UnattendedText.h"

namespace pindrel::UnattendedOffer {

std::optional<std::string> gap(const AgentState& agent)
{
    if (!agent.installed)
        return shelltext::notStartedAtLogin();
    // Compared exactly: any other path is another copy.
    if (agent.program && agent.bundledProgram && *agent.program != *agent.bundledProgram)
        return shelltext::startsMissingCopy();
    // Reached when both paths match or either is unknown, so an unknown path alone does not count
    // as another copy.
    if (agent.programExists)
        return agent.healthy ? std::nullopt : std::optional<std::string>(shelltext::registrationWouldNotStart());
    return shelltext::startsMissingCopy();
}

} // namespace pindrel::UnattendedOffer
