#pragma once
// Sentences about a run that more than one screen of runs shows.

#include "records/runs/RunClock.h"
#include "records/snapshots/SnapshotRun.h"

#include <QString>

namespace pindrel::runtext {

/// How a snapshot run's duration divides into copying and the rest, judged at `now`.
QString tookDescription(const SnapshotRun& run, Timestamp now = runs::now());

} // namespace pindrel::runtext
