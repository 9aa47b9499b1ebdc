/*
 * Posts a column expression, with the table it belongs to and a filter, as one JSON body and
 * decodes the reply into an ExpressionResult.
 */
#include "client/plans/ExpressionRoutes.h"

namespace pindrel {

ExpressionResult evaluateExpression(const DaemonClient& client, const std::string& connectionID,
                                    const std::string& database, const std::string& table,
                                    const std::string& expression, const std::string& filter, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "connection_id", connectionID);
    json::put(body, "database", database);
    json::put(body, "table", table);
    json::put(body, "expression", expression);
    // An empty filter gets no special case; it is put in like the other texts.
    json::put(body, "filter", filter);
    return client.send<ExpressionResult>(jsonRequest("POST", "/v1/expressions/evaluate", body), std::move(stop));
}

} // namespace pindrel
