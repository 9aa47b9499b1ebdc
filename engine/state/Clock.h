#pragma once

#include "records/json/Timestamp.h"

#include <chrono>
#include <random>
#include <string>

namespace pindrel::engine {

/// Now, to the millisecond (the engine's records carry milliseconds).
inline Timestamp now()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
}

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
