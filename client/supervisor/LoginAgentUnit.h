#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pindrel {

/// The program a login agent's unit file starts: the first word of its `ExecStart=` in the [Service]
/// section (command prefixes such as "-" or "@" dropped, quotes and backslash escapes resolved).
/// None when the text has no usable `ExecStart=`.
std::optional<std::string> unitProgram(std::string_view unitText);

} // namespace pindrel
