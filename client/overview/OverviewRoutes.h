#pragma once
// The overview dashboard of a project, read in one reply.

#include "client/core/DaemonClient.h"
#include "records/overview/Overview.h"

#include <stop_token>
#include <string_view>

namespace pindrel {

/// The project's dashboard; all or nothing: one bad line anywhere fails the whole reply.
OverviewSnapshot overview(const DaemonClient& client, std::string_view project, std::stop_token stop = {});

} // namespace pindrel
