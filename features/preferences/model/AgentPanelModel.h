#pragma once
// The unattended-operation and engine-log panels: the engine's login agent as last read, whether the
// engine answered at all, and the panels' buttons (start at login or not, stop, start, restart, show the
// log). Each action waits for the engine to settle, then says on the page's line what it did.

#include "client/core/EngineWork.h"
#include "features/preferences/model/PanelHost.h"
#include "platform/process/AlarmClock.h"
#include "records/agent/AgentState.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pindrel {

class AgentPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreferencesModel")
    /// "agent" (a report is known), "stopped" (the engine does not answer) or "asking".
    Q_PROPERTY(QString unattendedSection READ unattendedSection NOTIFY agentChanged)
    /// The agent panel's facts (PanelText); empty without a report.
    Q_PROPERTY(QVariantMap agentFacts READ agentFacts NOTIFY agentChanged)
    /// The engine's log and its refusals log; empty without a report.
    Q_PROPERTY(QString logPath READ logPath NOTIFY agentChanged)
    Q_PROPERTY(QString errorLogPath READ errorLogPath NOTIFY agentChanged)

public:
    static constexpr const char* kDeclinedKey = "unattendedOfferDeclined";
    static constexpr auto kInstallSettle = std::chrono::seconds(2);
    static constexpr auto kStopWithin = std::chrono::seconds(10);
    static constexpr auto kRestartWithin = std::chrono::seconds(45);
    static constexpr auto kFirstRead = std::chrono::milliseconds(300);
    static constexpr auto kNextRead = std::chrono::milliseconds(700);

    using Then = PanelHost::Then;

    AgentPanelModel(PanelHost& host, QObject* parent);
    ~AgentPanelModel() override;

    const std::optional<AgentState>& agent() const { return agent_; }
    const std::optional<bool>& engineAnswering() const { return engineAnswering_; }
    QString unattendedSection() const;
    QVariantMap agentFacts() const;
    QString logPath() const { return agent_ ? QString::fromStdString(agent_->logPath) : QString(); }
    QString errorLogPath() const { return agent_ ? QString::fromStdString(agent_->errorLogPath) : QString(); }

    void set(std::optional<AgentState> agent, std::optional<bool> answering);

    // The actions; each ends with the page's `actionFinished`.
    Q_INVOKABLE void install();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void stopEngine();
    Q_INVOKABLE void startEngine();
    Q_INVOKABLE void restartEngineNow();
    /// Shows the engine's log in the file manager (its folder when no file manager answers). Changes nothing.
    Q_INVOKABLE void revealLog();

signals:
    void agentChanged();

private:
    void settle(bool answering, AlarmClock::Seconds within, std::optional<std::string> epochBefore, Then then);
    void settleStep(bool answering, AlarmClock::TimePoint deadline, std::optional<std::string> epochBefore, Then then);
    bool settled(bool answering, const std::optional<std::string>& epochBefore) const;
    void readEpoch(Then then);
    void after(AlarmClock::Seconds delay, Then then);
    void startTheEngine(Then then);
    QString reasonPointer() const;

    PanelHost& host_;
    std::optional<AgentState> agent_;
    std::optional<bool> engineAnswering_;
    /// The epoch of the last status read made while waiting for a restart.
    std::optional<std::string> epoch_;

    std::uint64_t nextWait_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Alarm>> waits_;
    // Last, so that it is destroyed first: stopping the work in flight before the fields go.
    EngineJobs jobs_{this};
};

} // namespace pindrel
