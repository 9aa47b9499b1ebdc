/*
 * Gives a screen model its engine handle, client and project; a setter stores the value first,
 * then calls the virtual hook in which the model reacts.
 */
#include "features/runs/engine/ScreenModel.h"

namespace pindrel {

void ScreenModel::setEngine(EngineHandle* engine)
{
    if (engine_ == engine)
        return;
    engine_ = engine;
    if (engine) {
        // Taken before engineChanged goes out, so a listener that reads client() already gets the
        // new one.
        client_ = engine->client();
        clientReplaced();
    }
    emit engineChanged();
    engineReplaced();
}

void ScreenModel::setProject(const QString& project)
{
    if (assignNotifying(this, project_, project.isEmpty() ? noProject_ : project, &ScreenModel::projectChanged))
        projectReplaced();
}

void ScreenModel::setClient(DaemonClient client)
{
    client_ = std::move(client);
    clientReplaced();
}

} // namespace pindrel
