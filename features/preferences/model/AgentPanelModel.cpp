#include "features/preferences/model/AgentPanelModel.h"

#include "features/preferences/model/PanelFacts.h"

namespace pindrel {

QString AgentPanelModel::unattendedSection() const
{
    if (agent_)
        return QStringLiteral("agent");
    if (engineAnswering_ == false)
        return QStringLiteral("stopped");
    return QStringLiteral("asking");
}

QVariantMap AgentPanelModel::agentFacts() const { return agent_ ? agentPanelFacts(*agent_) : QVariantMap(); }

void AgentPanelModel::set(std::optional<AgentState> agent, std::optional<bool> answering)
{
    if (agent_ == agent && engineAnswering_ == answering)
        return;
    agent_ = std::move(agent);
    engineAnswering_ = answering;
    emit agentChanged();
}

} // namespace pindrel
