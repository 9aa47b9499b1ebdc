#pragma once
// How long any test waits for something to happen before it gives up. It only ends a broken test: a loaded
// machine may take seconds for what takes milliseconds on a quiet one, so no verdict rests on it.

#include <chrono>

namespace pindrel::test {

inline constexpr std::chrono::milliseconds kWaitLimit = std::chrono::minutes(5);
/// The same, for Qt's waits that take an int of milliseconds.
inline constexpr int kWaitLimitMs = static_cast<int>(kWaitLimit.count());

} // namespace pindrel::test
