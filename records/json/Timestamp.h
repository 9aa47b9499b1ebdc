#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pindrel {

/// An instant as the engine reports it (UTC, sub-second precision kept).
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

/// RFC 3339 date-time with or without fractional seconds ("T" and "Z" in either case), ending in "Z" or a numeric offset
/// ("+0200" or "+02:00"); nullopt for anything else, and for an instant outside the years the writer writes.
std::optional<Timestamp> parseTimestamp(std::string_view text);

/// RFC 3339 in UTC: whole seconds as "2024-05-01T10:00:00Z", otherwise with milliseconds or microseconds.
/// Throws `std::out_of_range` for an instant outside the years 0000 to 9999, which the reader refuses.
std::string formatTimestamp(Timestamp t);

} // namespace pindrel
