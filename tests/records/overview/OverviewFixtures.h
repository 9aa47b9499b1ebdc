/*
 * Supplies one complete dashboard reply as parsed JSON, so that a test can delete, null or replace
 * parts of it before decoding. The text is parsed again on each call, which gives every caller its
 * own tree and keeps one test's edits out of the next.
 */
#pragma once
// A whole dashboard reply, shared by the record and route tests.

#include <nlohmann/json.hpp>

namespace pindrel::test {

inline nlohmann::json snapshotJson()
{
    // Tests depend on what is absent here as well as on the values: the second recent entry has no
    // detail, and the snapshot component under plans has no at. The unlisted key is one the record
    // does not write back, so the round-trip test erases it before comparing. All other values
    // must survive that round trip.
    return nlohmann::json::parse(R"({
        "connections": {"total": 4, "added_recently": 1},
        "tables": {"total": 38, "plans": 3},
        "active_runs": {"total": 3, "by_kind": [{"kind": "compare", "count": 2}, {"kind": "cdc", "count": 1}],
                        "live": 2},
        "schedules": {"total": 2, "enabled": 1, "next": {"id": "s1", "plan_id": "p1", "name": "Nightly",
            "action": "compare", "enabled": true, "cadence": "daily", "minute": 120, "timezone": "UTC",
            "cadence_sentence": "Daily at 02:00", "on_missed": "once", "auto_apply": false,
            "max_planned_rows": 5000, "next_due_at": "2024-05-02T02:00:00Z"}},
        "recent": [
            {"run_id": "run-1", "kind": "compare", "title": "Orders compared", "detail": "3 tables differ",
             "level": "warn", "at": "2024-05-01T10:00:00Z"},
            {"run_id": "run-2", "kind": "snapshot", "title": "Snapshot finished", "level": "info",
             "at": "2024-05-01T09:00:00.500Z"}
        ],
        "health": {"measured": true, "identical": 3, "differing": 1, "source_only": 2, "target_only": 0,
                   "tables": 4, "plans_measured": 2, "plans_total": 3, "oldest": "2024-04-30T00:00:00Z"},
        "upcoming": [],
        "plan_health": {"score": 72, "status": "fair",
            "components": [{"key": "compare", "label": "Comparisons", "weight": 60, "score": 80,
                            "detail": "compared 2 days ago", "at": "2024-04-29T10:00:00Z"}],
            "plans": [{"plan_id": "p1", "name": "Orders", "score": 40, "status": "wobbly",
                       "components": [{"key": "snapshot", "label": "Snapshots", "weight": 40, "score": 0,
                                       "detail": "never copied"}]}]},
        "unlisted": []
    })");
}

} // namespace pindrel::test
