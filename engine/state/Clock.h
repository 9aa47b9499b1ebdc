#pragma once

#include "records/json/Timestamp.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace pindrel::engine {

/// The engine's one clock, to the millisecond (the engine's records carry milliseconds). It reads real
/// time, or, made with a start, stands still until advanced, so that a test moves runs and due times
/// forward by steps instead of waiting.
class Clock {
public:
    /// Real time; with a start, a stepped clock.
    explicit Clock(std::optional<Timestamp> steppedFrom = std::nullopt)
        : stepped_(steppedFrom.has_value()), steppedMs_(steppedFrom ? millisecondsOf(*steppedFrom) : 0) {}

    Timestamp now() const
    {
        if (!stepped_)
            return Timestamp(std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
        return Timestamp(std::chrono::milliseconds(steppedMs_.load()));
    }

    /// Whether the clock moves only when advanced.
    bool stepped() const { return stepped_; }
    /// Moves a stepped clock forward; a real clock ignores it.
    void advance(std::chrono::milliseconds by)
    {
        if (stepped_)
            steppedMs_ += by.count();
    }

private:
    static std::int64_t millisecondsOf(Timestamp t)
    {
        return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
    }

    bool stepped_ = false;
    std::atomic<std::int64_t> steppedMs_{0};
};

/// A fresh id: the prefix and twelve hexadecimal digits.
inline std::string newId(const std::string& prefix)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    std::string out = prefix + "_";
    std::uint64_t value = generator();
    for (int i = 0; i < 12; ++i, value >>= 4)
        out += digits[value & 15];
    return out;
}

} // namespace pindrel::engine
