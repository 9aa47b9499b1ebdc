#pragma once
// How much engine work is still on its way, for tests that wait for the work a step set off rather than
// for a fixed time.

#include <cstddef>

namespace pindrel::enginework {

/// Jobs started and neither delivered nor dropped yet. A job started by a delivery is counted before the
/// delivering one is done, so a chain of work never reads as none.
std::size_t jobsInFlight();

/// For work that runs outside the pool (an exchange on the event loop): counted from its start until it
/// has delivered or dropped its result.
void countJobStarted();
void countJobEnded();

} // namespace pindrel::enginework
