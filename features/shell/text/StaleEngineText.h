#pragma once
// Why the engine that answers is not the one shipped with this build, and what to do about it.

#include <string>
#include <string_view>

namespace pindrel::shelltext {

/// The application on disk was replaced and the engine already runs the new build.
std::string replacedApplication(std::string_view running);
/// The engine runs another version than the one shipped; `loginAgent`: it runs under its login agent.
std::string mismatch(std::string_view running, std::string_view shipped, bool loginAgent);

} // namespace pindrel::shelltext
