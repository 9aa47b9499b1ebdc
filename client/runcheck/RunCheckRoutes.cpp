/*
 * Posts the trigger as an escaped query value, without a body, and decodes the reply into a
 * ReconcileReport.
 */
#include "client/runcheck/RunCheckRoutes.h"

namespace pindrel {

ReconcileReport reconcileRuns(const DaemonClient& client, std::string_view trigger, std::stop_token stop)
{
    return client.send<ReconcileReport>(bareRequest("POST", "/v1/reconcile?trigger=" + DaemonClient::escape(trigger)),
                                        std::move(stop));
}

} // namespace pindrel
