/*
 * Lookups built on the adopter's getters: a linear search of the saved connections by id, and a
 * test that both chosen ids are empty.
 */
#include "features/endpoints/choosing/EndpointChoosing.h"

namespace pindrel {

std::optional<DaemonConnection> EndpointChoosing::connection(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (const DaemonConnection& c : connections())
        if (c.id == wanted)
            return c;
    return std::nullopt;
}

bool EndpointChoosing::nothingChosen() const
{
    if (!chosenSourceID().isEmpty())
        return false;
    return chosenTargetID().isEmpty();
}

} // namespace pindrel
