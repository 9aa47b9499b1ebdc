#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pindrel {

/// An instant as the engine reports it (UTC, sub-second precision kept).
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

/// RFC 3339 date-time with or without fractional seconds, ending in "Z" or a numeric offset
/// ("+0200" or "+02:00"); nullopt for anything else.
std::optional<Timestamp> parseTimestamp(std::string_view text);

/// RFC 3339 in UTC: whole seconds as "2024-05-01T10:00:00Z", otherwise with milliseconds or microseconds.
std::string formatTimestamp(Timestamp t);

} // namespace pindrel
