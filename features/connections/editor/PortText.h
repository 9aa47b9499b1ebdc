#pragma once
// How the editor's port field turns typed text into a port number.

#include <QString>

#include <cstdint>

namespace pindrel {

/// Drops every character that is not a numeral; an empty rest, numerals of another script or a number
/// beyond 64 bits give 0. There is no upper bound here: the engine judges the port.
std::int64_t portFromText(const QString& text);

} // namespace pindrel
