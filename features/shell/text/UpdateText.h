#pragma once
// What the updater says while an update waits for the engine to be idle, and when it gives up waiting.

#include <QString>

#include <cstdint>

namespace pindrel::shelltext {

QString updateWaitsMessage();
/// `liveRuns` is how many jobs the engine is running.
QString updateWaitsDetail(std::int64_t liveRuns);
QString updateGaveUpMessage();
QString updateGaveUpDetail();

} // namespace pindrel::shelltext
