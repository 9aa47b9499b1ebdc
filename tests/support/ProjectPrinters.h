#pragma once
// A failed comparison of the project's own values prints what they hold, not a dump of their bytes. Found by
// gtest through the values' namespace.

#include "client/supervisor/StartResult.h"

#include <ostream>

namespace pindrel {

inline void PrintTo(const StartResult& result, std::ostream* os)
{
    static constexpr const char* kinds[] = {"failedToStart", "notBundled",           "alreadyRunning", "started",
                                            "timedOut",      "managedByLaunchAgent", "stoppedByUser"};
    *os << kinds[static_cast<int>(result.kind())] << '(';
    if (!result.payload().empty())
        *os << '"' << result.payload() << '"';
    *os << ')';
}

} // namespace pindrel
