#pragma once
// The unattended-operation and engine-log panels' state: the engine's login agent as last read, and
// whether the engine answered at all. The page reads it and runs the actions that change it.

#include "records/agent/AgentState.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class AgentPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreferencesModel")
    /// "agent" (a report is known), "stopped" (the engine does not answer) or "asking".
    Q_PROPERTY(QString unattendedSection READ unattendedSection NOTIFY agentChanged)
    /// The agent panel's facts (PanelFacts); empty without a report.
    Q_PROPERTY(QVariantMap agentFacts READ agentFacts NOTIFY agentChanged)
    /// The engine's log and its refusals log; empty without a report.
    Q_PROPERTY(QString logPath READ logPath NOTIFY agentChanged)
    Q_PROPERTY(QString errorLogPath READ errorLogPath NOTIFY agentChanged)

public:
    using QObject::QObject;

    const std::optional<AgentState>& agent() const { return agent_; }
    const std::optional<bool>& engineAnswering() const { return engineAnswering_; }
    QString unattendedSection() const;
    QVariantMap agentFacts() const;
    QString logPath() const { return agent_ ? QString::fromStdString(agent_->logPath) : QString(); }
    QString errorLogPath() const { return agent_ ? QString::fromStdString(agent_->errorLogPath) : QString(); }

    void set(std::optional<AgentState> agent, std::optional<bool> answering);

signals:
    void agentChanged();

private:
    std::optional<AgentState> agent_;
    std::optional<bool> engineAnswering_;
};

} // namespace pindrel
