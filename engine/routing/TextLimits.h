#pragma once
// Bounds on the texts a request may ask the engine to keep: a name stays a name, and no other text
// grows the state file without end.

#include <cstddef>
#include <string>

namespace pindrel::engine {

/// Longest name ("name" or a member ending in "_name"), in characters.
inline constexpr std::size_t kMaxNameCharacters = 200;
/// Longest other text (SQL of hooks and statements included), in bytes.
inline constexpr std::size_t kMaxTextBytes = 65536;

/// Throws a bad request naming the first text of the JSON body beyond its bound. A body that is not
/// JSON is left for its reader to refuse.
void checkTextLengths(const std::string& body);

} // namespace pindrel::engine
