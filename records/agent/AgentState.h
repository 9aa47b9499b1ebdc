#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// The engine's report on its own login agent (the user unit that starts it at login).
struct AgentState {
    bool installed = false;
    /// The engine that answers runs under that login agent.
    bool managed = false;
    /// The agent's registration would start the engine.
    bool healthy = false;
    bool loaded = false;
    bool running = false;
    std::optional<std::int64_t> pid;
    std::string plistPath;
    /// The program that the agent starts.
    std::optional<std::string> program;
    bool programExists = false;
    /// The engine program shipped inside the application.
    std::optional<std::string> bundledProgram;
    std::string logPath;
    std::string errorLogPath;
    std::optional<std::int64_t> lastExitStatus;

    bool operator==(const AgentState&) const = default;

    /// The agent is installed but starts another program than the shipped engine (texts compared
    /// under canonical equivalence, paths not normalised).
    bool pointsElsewhere() const;

    static AgentState fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
