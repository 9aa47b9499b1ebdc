#include "records/runs/RunClock.h"

#include <chrono>

namespace pindrel::runs {

Timestamp now() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

std::optional<double> wallSeconds(const std::optional<Timestamp>& startedAt, const std::optional<Timestamp>& completedAt,
                                  Timestamp now)
{
    if (!startedAt)
        return std::nullopt;
    const Timestamp end = completedAt ? *completedAt : now;
    return std::chrono::duration<double>(end - *startedAt).count();
}

} // namespace pindrel::runs
