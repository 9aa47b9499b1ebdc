/*
 * Runs the engine and login agent actions and reports how each one ended. An action calls the
 * host's begin, sends its request as a job, has the host load the state again, then sets a note or
 * an error and calls finish. The verdict comes mostly from agent_ and engineAnswering_ as they
 * stand after that load, not from the request's own answer, since a request can fail although its
 * effect took place. Stop and restart repeat the load through settle until the wanted state or a
 * deadline is reached. Showing the log skips all of this.
 */
#include "features/preferences/model/AgentPanelModel.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonError.h"
#include "client/status/StatusRoutes.h"
#include "client/supervisor/StopMark.h"
#include "design/kit/EngineStarts.h"
#include "features/preferences/text/AgentText.h"
#include "features/preferences/text/PanelText.h"
#include "features/preferences/text/PreferencesText.h"

#include <QPointer>

namespace pindrel {
namespace {

// Picks out the engine's own refusal from a failed job; any other failure gives nullopt. Stop and
// restart use it to tell "the engine said no" from a request that broke off. The pointer must not
// be null, as rethrowing a null one is undefined.
std::optional<APIError> rejection(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DaemonException& e) {
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

AgentPanelModel::AgentPanelModel(PanelHost& host, QObject* parent) : QObject(parent), host_(host) {}

AgentPanelModel::~AgentPanelModel() = default;

QString AgentPanelModel::unattendedSection() const
{
    if (agent_)
        return QStringLiteral("agent");
    // An empty optional does not equal false, so an engine not yet asked falls through to
    // "asking". A known agent report has already won, even if the engine does not answer.
    if (engineAnswering_ == false)
        return QStringLiteral("stopped");
    return QStringLiteral("asking");
}

QVariantMap AgentPanelModel::agentFacts() const { return agent_ ? preferencestext::agentPanelFacts(*agent_) : QVariantMap(); }

void AgentPanelModel::set(std::optional<AgentState> agent, std::optional<bool> answering)
{
    // Both fields are in place before the one signal goes out, so a listener never sees a new
    // agent with an old answer, and an unchanged reading redraws nothing.
    if (agent_ == agent && engineAnswering_ == answering)
        return;
    agent_ = std::move(agent);
    engineAnswering_ = answering;
    emit agentChanged();
}

QString AgentPanelModel::reasonPointer() const
{
    return preferencestext::reasonPointer(agent_ ? std::optional(QString::fromStdString(agent_->errorLogPath)) : std::nullopt);
}

// MARK: actions

void AgentPanelModel::after(AlarmClock::Seconds delay, Then then)
{
    const std::uint64_t id = ++nextWait_;
    waits_[id] = host_.setup().clock->alarmAfter(delay, [this, id, then = std::move(then)] {
        // Moved to a local so that the alarm lives until its callback returns, although its entry
        // is erased. The entry goes before the continuation runs, which may add a new wait to the
        // same map.
        auto alarm = std::move(waits_[id]);
        waits_.erase(id);
        then();
    });
}

void AgentPanelModel::startTheEngine(Then then)
{
    EngineStarts* starts = host_.starts();
    if (!starts) {
        then();
        return;
    }
    // The start may finish after this model is gone; the guarded pointer then drops the
    // continuation, which uses this.
    QPointer<AgentPanelModel> self(this);
    starts->startEngineThen([self, then = std::move(then)] {
        if (self)
            then();
    });
}

void AgentPanelModel::install()
{
    host_.begin();
    jobs_.run([client = host_.client()](std::stop_token stop) { return installAgent(client, stop); },
              [this](Outcome<AgentState> outcome) {
                  std::exception_ptr failure = outcome.ok() ? nullptr : outcome.error();
                  if (failure)
                      host_.setNote(std::nullopt);
                  // A failed request is not the last word: after two seconds the state is read
                  // again, and an agent found running counts as success. The failure is shown only
                  // if the agent is not even installed.
                  after(kInstallSettle, [this, failure] {
                      host_.load([this, failure] {
                          if (agent_ && agent_->running) {
                              host_.setup().settings->remove(QString::fromLatin1(kDeclinedKey));
                              host_.setNote(preferencestext::startsAtLogin());
                          } else if (agent_ && agent_->installed) {
                              host_.setError(preferencestext::registeredNotRunning(reasonPointer()));
                          } else if (failure) {
                              // A refused or failed registration is said, not left for the user to guess.
                              host_.setError(preferencestext::failure(failure));
                          }
                          host_.finish();
                      });
                  });
              });
}

void AgentPanelModel::remove()
{
    host_.begin();
    jobs_.run([client = host_.client()](std::stop_token stop) { removeAgent(client, stop); },
              [this](Outcome<Done> outcome) {
                  if (!outcome.ok()) {
                      const std::exception_ptr failure = outcome.error();
                      host_.load([this, failure] {
                          host_.setError(preferencestext::failure(failure));
                          host_.finish();
                      });
                      return;
                  }
                  startTheEngine([this] {
                      host_.load([this] {
                          // The choice is stored only when a fresh report confirms the agent is
                          // gone. With no report, or one that still shows it installed, the
                          // setting stays as it was.
                          if (agent_ && !agent_->installed) {
                              host_.setup().settings->setValue(QString::fromLatin1(kDeclinedKey), true);
                              host_.setNote(preferencestext::noLongerAtLogin());
                              host_.setError(std::nullopt);
                          }
                          host_.finish();
                      });
                  });
              });
}

void AgentPanelModel::stopEngine()
{
    host_.begin();
    // Held before asking: the window's monitor must not bring back the engine it sees go down.
    if (EngineStarts* starts = host_.starts())
        starts->holdRecovery();
    jobs_.run([client = host_.client(), mark = StopMark(*host_.setup().stopMarkPath)](std::stop_token stop) {
        stopEngineForUser(client, mark, stop);
    }, [this](Outcome<Done> outcome) {
        if (!outcome.ok()) {
            // Only a refusal ends the action here, and recovery resumes because the engine stays
            // up. Other failures go on to the wait, since an engine going down can cut off its own
            // answer.
            if (const auto refused = rejection(outcome.error())) {
                if (EngineStarts* starts = host_.starts())
                    starts->resumeRecovery();
                host_.load([this, message = QString::fromStdString(refused->message)] {
                    host_.setError(message);
                    host_.finish();
                });
                return;
            }
        }
        settle(false, kStopWithin, std::nullopt, [this] {
            if (engineAnswering_ == false) {
                host_.setNote(preferencestext::engineStopped());
                host_.setError(std::nullopt);
            } else {
                // Not stopped yet: the mark stays, so that an engine that ends late stays stopped as asked.
                if (EngineStarts* starts = host_.starts())
                    starts->resumeRecovery();
                host_.setError(preferencestext::stillAnsweringAfterStop());
            }
            host_.finish();
        });
    });
}

void AgentPanelModel::startEngine()
{
    host_.begin();
    startTheEngine([this] {
        host_.load([this] {
            if (engineAnswering_ == true) {
                host_.setNote(preferencestext::engineRunning());
                host_.setError(std::nullopt);
            } else if (!host_.showsError()) {
                // An error already on the page is kept, as it may say more than this general one.
                host_.setError(preferencestext::notAnsweringAfterStart(reasonPointer()));
            }
            host_.finish();
        });
    });
}

void AgentPanelModel::restartEngineNow()
{
    host_.begin();
    // A restart is the user's own: the engine it brings back is watched as before.
    if (EngineStarts* starts = host_.starts())
        starts->resumeRecovery();
    struct Asked {
        std::optional<std::string> epochBefore;
    };
    jobs_.run([client = host_.client()](std::stop_token stop) {
        // The engine that answers now; only one with another epoch counts as restarted.
        Asked asked;
        // If this read fails the epoch stays empty, and any engine that answers later counts as
        // restarted.
        try {
            asked.epochBefore = status(client, stop).epoch;
        } catch (...) {
        }
        try {
            pindrel::restartEngine(client, stop);
        } catch (const DaemonException& e) {
            // A refusal is passed on to the handler. Other daemon errors are dropped because a
            // restart can break its own connection; the wait below finds out what happened.
            if (e.error().as<DaemonError::Rejected>())
                throw;
        }
        return asked;
    }, [this](Outcome<Asked> outcome) {
        if (!outcome.ok()) {
            const auto refused = rejection(outcome.error());
            host_.load([this, message = refused ? QString::fromStdString(refused->message) : preferencestext::failure(outcome.error())] {
                host_.setError(message);
                host_.finish();
            });
            return;
        }
        const std::optional<std::string> before = outcome.value().epochBefore;
        settle(true, kRestartWithin, before, [this, before] {
            // With epoch "a" before, an engine answering with "b" has restarted, one still
            // answering with "a" is the same engine, and no answer means it is not back.
            if (settled(true, before)) {
                host_.setNote(preferencestext::engineRestarted());
                host_.setError(std::nullopt);
            } else if (engineAnswering_ == true) {
                host_.setError(preferencestext::sameEngineAfterRestart(reasonPointer()));
            } else {
                host_.setError(preferencestext::notBackAfterRestart(reasonPointer()));
            }
            host_.finish();
        });
    });
}

void AgentPanelModel::revealLog()
{
    if (agent_)
        host_.setup().reveal->reveal({QString::fromStdString(agent_->logPath)});
}

// MARK: the wait

void AgentPanelModel::settle(bool answering, AlarmClock::Seconds within, std::optional<std::string> epochBefore,
                             Then then)
{
    const AlarmClock::TimePoint deadline
        = host_.setup().clock->now() + std::chrono::duration_cast<AlarmClock::TimePoint::duration>(within);
    // Forgets the epoch of an earlier wait, so that this one judges only by its own reads.
    epoch_.reset();
    after(kFirstRead, [this, answering, deadline, epochBefore, then = std::move(then)] {
        settleStep(answering, deadline, epochBefore, then);
    });
}

void AgentPanelModel::settleStep(bool answering, AlarmClock::TimePoint deadline,
                                 std::optional<std::string> epochBefore, Then then)
{
    host_.load([this, answering, deadline, epochBefore, then = std::move(then)] {
        auto next = [this, answering, deadline, epochBefore, then] {
            // The deadline is checked after a read, so at least one read is made and the last may
            // end a little late. The continuation also runs on a timeout, so callers must test the
            // state again.
            if (settled(answering, epochBefore) || host_.setup().clock->now() >= deadline) {
                then();
                return;
            }
            after(kNextRead, [this, answering, deadline, epochBefore, then] {
                settleStep(answering, deadline, epochBefore, then);
            });
        };
        // The epoch matters only when waiting for a restart whose earlier epoch is known and the
        // engine answers.
        if (answering && engineAnswering_ == true && epochBefore)
            readEpoch(next);
        else
            next();
    });
}

bool AgentPanelModel::settled(bool answering, const std::optional<std::string>& epochBefore) const
{
    // An unknown answer equals neither true nor false, so it never counts as settled.
    if (engineAnswering_ != answering)
        return false;
    return !answering || !epochBefore || (epoch_ && *epoch_ != *epochBefore);
}

void AgentPanelModel::readEpoch(Then then)
{
    jobs_.run([client = host_.client()](std::stop_token stop) { return status(client, stop).epoch; },
              [this, then = std::move(then)](Outcome<std::string> outcome) {
                  // A failed read clears the epoch, which counts as not restarted yet, and the
                  // wait goes on.
                  epoch_ = outcome.ok() ? std::optional(outcome.value()) : std::nullopt;
                  then();
              });
}

} // namespace pindrel
