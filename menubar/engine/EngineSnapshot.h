#pragma once
// One reading of the engine for the menu bar item: is it there, how many runs are live or stuck, what it
// works on and what runs next; it words itself for the menu's header, the tool tip and the next-run line.

#include "records/activity/EngineActivity.h"
#include "records/json/Timestamp.h"
#include "records/schedules/Schedule.h"

#include <QLocale>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::menubar {

struct EngineSnapshot {
    bool reachable = false;
    /// The status reply's engine word; kept, not shown.
    std::string engine;
    std::int64_t liveRuns = 0;
    std::int64_t stuckRuns = 0;
    std::string version;
    /// The engine's current work, in its order.
    std::vector<EngineActivity> working;
    std::optional<DaemonSchedule> next;
    bool nextScheduled = false;

    bool operator==(const EngineSnapshot&) const = default;

    /// The reading that found no engine; also the state before the first reading.
    static EngineSnapshot unreachable() { return {}; }

    /// "Engine not running", "2 runs need attention", the first activity's summary, "3 jobs in flight",
    /// "Idle": the first that applies.
    std::string headline(const QLocale& locale = QLocale()) const;
    /// What runs next, its due time relative to `now`.
    std::string nextRunLine(Timestamp now, const QLocale& locale = QLocale::system()) const;
};

} // namespace pindrel::menubar
