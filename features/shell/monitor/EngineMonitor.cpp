/*
 * Keeps the window's picture of the engine current through chains of callbacks: blocking work goes
 * to `jobs_`, and its result lands in a second lambda that sets fields and takes the next step.
 * `run` starts the engine, then alternates polls with sleeps; `pollThen` reads status, key store,
 * login agent, versions and activity in turn, and goes to `recover` when nothing answers.
 * `starting_` keeps starts and recoveries from overlapping, `recoveryHold_` keeps a stopped engine
 * down, and `loopGeneration_` retires old loops. Each chain must end by calling its `then`, on
 * which the finished signals and the next sleep depend.
 */
#include "features/shell/monitor/EngineMonitor.h"

#include "client/activity/ActivityRoutes.h"
#include "client/agent/AgentRoutes.h"
#include "client/status/StatusRoutes.h"
#include "client/supervisor/StopMark.h"
#include "features/shell/text/StaleEngineText.h"
#include "features/shell/text/UnattendedText.h"
#include "features/shell/monitor/UnattendedOffer.h"
#include "features/shell/wake/WakeWatcher.h"
#include "platform/process/Relaunch.h"
#include "platform/session/LogindSessionSignals.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace pindrel {
namespace {

std::optional<QString> toText(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

// An absent text becomes an invalid QVariant, which QML sees as undefined, so a binding can tell
// it from an empty string.
QVariant asValue(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

/// What is wrong with an engine that holds the socket but gives no usable status; none when nothing answers.
std::optional<std::string> answersBadly(const std::exception_ptr& error)
{
    // Rethrowing reveals the type behind the pointer. The answer picks the branch in `pollThen`: a
    // text is shown as the start failure, none leads on to `recover`.
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        if (e.error().as<DaemonError::Unreachable>())
            return std::nullopt;
        return e.error().errorDescription();
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
    }
    // Something thrown that is not a std::exception carries no text, so it is handled like an
    // engine that does not answer.
    return std::nullopt;
}

/// The engine's words as a sentence of the window: its first letter capitalised.
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

/// The engine's message when it refused the request; none for every other failure.
std::optional<std::string> rejection(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        // `restartEngine` and `turnOnUnattended` give up on a refusal, while a dropped connection
        // returns none here and lets them go on.
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error.message;
    } catch (...) {
    }
    return std::nullopt;
}

// Fills what the caller left empty and keeps what was supplied, so the methods can use `setup_`
// without testing for missing parts.
EngineMonitorSetup completed(const DaemonClient& client, EngineMonitorSetup setup)
{
    if (!setup.supervision)
        setup.supervision = std::make_shared<BundleSupervision>(client);
    if (!setup.clock)
        setup.clock = std::make_shared<BootAlarmClock>();
    if (!setup.settings)
        setup.settings = std::make_shared<QSettings>();
    if (!setup.makeWakeWatcher) {
        // Created once and shared by the lambda, so a second `run` builds its new watcher over the
        // same session object.
        std::shared_ptr<platform::SessionSignals> session = std::make_shared<platform::LogindSessionSignals>();
        setup.makeWakeWatcher = [session](const DaemonClient& c) { return std::make_unique<WakeWatcher>(c, session); };
    }
    if (!setup.relaunch)
        setup.relaunch = [] { return platform::startRelaunchWaiter(); };
    if (!setup.quit)
        setup.quit = [] { QCoreApplication::quit(); };
    if (setup.stopMarkPath.empty())
        setup.stopMarkPath = StopMark::shippedPath();
    return setup;
}

} // namespace

// Brings both findings of one background start back together: how the start went and the login
// job's problem, which `applyStartOutcome` reports separately.
struct EngineMonitor::StartOutcome {
    StartResult result;
    std::optional<std::string> loginJobProblem;
};

// State of one attempt, shared by the callbacks of `turnOnStep`. `latest` is the last agent report
// that arrived but was not yet good enough; it stays empty when no read succeeded, and
// `turnOnTimedOut` picks its message by it.
struct EngineMonitor::TurnOnWait {
    AlarmClock::TimePoint deadline;
    std::optional<AgentState> latest;
};

// `completed` gets the member `client_`, not the parameter, which has been moved from by then.
// This depends on `client_` being declared before `setup_` in the class.
EngineMonitor::EngineMonitor(DaemonClient client, EngineMonitorSetup setup, QObject* parent)
    : EngineHealth(parent), client_(std::move(client)), setup_(completed(client_, std::move(setup)))
{
}

// Defined here, where WakeWatcher is a complete type: the header only forward-declares it, and the
// unique_ptr member must be able to delete it.
EngineMonitor::~EngineMonitor() = default;

// MARK: the loop

void EngineMonitor::run()
{
    // Raises the generation before it is copied, so callbacks of an earlier loop no longer match
    // and stop.
    stopRunning();
    const std::uint64_t generation = loopGeneration_;
    // The first reading of the shipped engine, against which a replaced application is told apart.
    jobs_.run([supervision = setup_.supervision](std::stop_token stop) {
        return supervision->firstShippedVersion(kShippedVersionTimeout, stop);
    }, [](Outcome<std::optional<std::string>>) {});
    // The window's own start does not count as the user's: with `userAsked` false, `endUserStop`
    // is not called. The continuation may run immediately, when a start is already under way.
    startWith(false, false, [this, generation] {
        emit startFinished();
        // `startFinished` goes out even if `stopRunning` or another `run` came meanwhile, but such
        // an outdated run must not install a watcher or begin a second loop.
        if (generation != loopGeneration_)
            return;
        auto watcher = setup_.makeWakeWatcher(client_);
        watcher->start();
        wake_ = std::move(watcher);
        watchUserStop();
        loop(generation);
    });
}

void EngineMonitor::stopRunning()
{
    // A poll in flight is not interrupted. One begun under generation 3 that finishes after the
    // count became 4 still emits `pollFinished`, then returns without sleeping. The folder watch
    // stays connected, but with `sleeping_` false it starts no poll.
    ++loopGeneration_;
    sleeping_ = false;
    loopSleep_.reset();
}

// Polls, sleeps, then is called again by the alarm. A poll that takes 2 s gives a cycle of about 7
// s, and polls of one loop do not overlap.
void EngineMonitor::loop(std::uint64_t generation)
{
    if (generation != loopGeneration_)
        return;
    pollThen([this, generation] {
        emit pollFinished();
        if (generation != loopGeneration_)
            return;
        // Counted from the end of this poll; a deadline passed during a sleep of the machine ends it at once.
        sleeping_ = true;
        loopSleep_ = setup_.clock->alarmAfter(kPollInterval, [this, generation] {
            sleeping_ = false;
            loop(generation);
        });
    });
}

void EngineMonitor::watchUserStop()
{
    const QString mark = QString::fromStdString(setup_.stopMarkPath);
    // Set before the early return, so a second `run` refreshes it while the handler connected by
    // the first stays in use.
    stopSeen_ = QFileInfo::exists(mark);
    const QString folder = QFileInfo(mark).path();
    // The folder is the engine's own and exists once it has run; without it there is nothing to watch.
    if (!stopWatch_.directories().isEmpty() || !QFileInfo(folder).isDir())
        return;
    stopWatch_.addPath(folder);
    // The folder is watched because the mark itself may not exist yet. Other files there raise the
    // signal too, so the handler acts just on a change in the mark's existence.
    connect(&stopWatch_, &QFileSystemWatcher::directoryChanged, this, [this, mark] {
        const bool seen = QFileInfo::exists(mark);
        if (seen == stopSeen_)
            return;
        stopSeen_ = seen;
        // Stopped or started from another program: read the engine now, unless a poll is under way.
        if (sleeping_) {
            // Dropping the alarm before polling keeps a single chain going; left in place, it
            // would fire later and start a second one under the same generation.
            sleeping_ = false;
            loopSleep_.reset();
            loop(loopGeneration_);
        }
    });
}

void EngineMonitor::wait(AlarmClock::Seconds delay, Then then)
{
    // Each wait gets its own id, as several can be pending together, and the map owns the alarm
    // until it fires.
    const std::uint64_t id = ++nextWait_;
    waits_[id] = setup_.clock->alarmAfter(delay, [this, id, then = std::move(then)] {
        // The alarm goes first; `then` may start further waits.
        auto alarm = std::move(waits_[id]);
        waits_.erase(id);
        then();
    });
}

// MARK: start, poll, recover

void EngineMonitor::start()
{
    startWith(false, true, [this] { emit startFinished(); });
}

void EngineMonitor::startEngine()
{
    startWith(true, true, [this] { emit startEngineFinished(); });
}

void EngineMonitor::startWith(bool explicitStart, bool userAsked, Then then)
{
    // A start is the user's (or the window's opening): an engine the user stopped may come back now.
    recoveryHold_ = RecoveryHold::none;
    // Tested and set with no suspension between: at most one start, engine start or recovery runs.
    if (starting_ || startsHeld_) {
        // The caller is still answered, at once and without a poll, so its finished signal goes
        // out although nothing was started.
        then();
        return;
    }
    setStarting(true);
    jobs_.run(
        [supervision = setup_.supervision, explicitStart, userAsked](std::stop_token stop) {
            // Comes ahead of the start, so the user's stop is already lifted when the supervisor
            // is asked for an engine.
            if (userAsked)
                supervision->endUserStop();
            StartResult result = explicitStart ? supervision->startEngine(kExplicitStartReadyTimeout, stop)
                                               : supervision->ensureRunning(kStartReadyTimeout, stop);
            return StartOutcome{std::move(result), supervision->loginJobProblem()};
        },
        [this, then = std::move(then)](Outcome<StartOutcome> outcome) {
            applyStartOutcome(outcome);
            // `starting_` stays true through this poll. If the engine still does not answer,
            // `recover` returns early instead of starting it a second time, and the failure text
            // just set survives; a successful status clears it.
            pollThen([this, then] {
                setStarting(false);
                then();
            });
        });
}

void EngineMonitor::applyStartOutcome(const Outcome<StartOutcome>& outcome)
{
    if (!outcome.ok()) {
        setStartFailure(errorMessageText(outcome.error()));
        return;
    }
    const StartResult& result = outcome.value().result;
    // Also clears an old failure when this start had no problem.
    setStartFailure(toText(result.problem()));
    // Only an engine started now says what it found; one adopted keeps what its start said.
    if (result.kind() == StartResult::Kind::started) {
        std::optional<QString> notice = toText(result.notice());
        if (notice)
            notice = sentence(*notice);
        setEngineNotice(std::move(notice));
    }
    if (const auto& problem = outcome.value().loginJobProblem) {
        setUnattendedFailure(QString::fromStdString(*problem));
        // Forgets the last check, so the next `refreshUnattendedGap` asks the agent at once
        // instead of waiting out its 60 s, unless the offer is hidden.
        unattendedCheckedAt_.reset();
    }
}

void EngineMonitor::poll()
{
    pollThen([this] { emit pollFinished(); });
}

void EngineMonitor::pollThen(Then next)
{
    // Every way through the reading ends in this wrapper, so `stateKnown_` turns true with the
    // first completed poll, reachable or not, and before the caller's signal goes out. It does not
    // turn back.
    Then then = [this, next = std::move(next)] {
        if (!stateKnown_) {
            stateKnown_ = true;
            emit stateKnownChanged();
        }
        next();
    };
    jobs_.run(statusCall(client_),
              [this, then = std::move(then)](Outcome<DaemonStatus> outcome) {
                  if (!outcome.ok()) {
                      // Version, staleness and work mean nothing without a status. The key store
                      // badge and the offer keep their last values.
                      setState(EngineState::unreachable());
                      setVersion(QString::fromUtf8(kNoVersion));
                      setStaleEngine(std::nullopt);
                      setWorking({});
                      // An engine that holds the socket but answers badly is not replaced by starting
                      // another (it could not take the socket): the user is told what is wrong with it.
                      if (const auto wrong = answersBadly(outcome.error())) {
                          setStartFailure(QString::fromStdString(*wrong));
                          then();
                          return;
                      }
                      recover(then);
                      return;
                  }
                  const DaemonStatus found = outcome.value();
                  setVersion(QStringLiteral("v") + QString::fromStdString(found.version));
                  // An engine that answers overrules whatever an earlier start or refusal
                  // reported.
                  setStartFailure(std::nullopt);
                  // Down after the user's stop and answering again: someone started it, so it is watched as before.
                  if (recoveryHold_ == RecoveryHold::stopped)
                      recoveryHold_ = RecoveryHold::none;
                  // The steps run one after another, and a failed read in one does not end the
                  // chain. The new state is set in the last, so until then observers still see the
                  // previous one.
                  refreshKeyStoreBadge([this, found, then] {
                      refreshUnattendedGap([this, found, then] {
                          checkEngineIsOurs(found.version, [this, found, then] { readActivity(found, then); });
                      });
                  });
              });
}

void EngineMonitor::recover(Then then)
{
    // `holdRecovery` sets `stopping`, the first failed read moves it to `stopped`, and a later
    // successful read clears it. A successful read while still `stopping` changes nothing, as the
    // engine may answer a little longer before it goes.
    if (recoveryHold_ != RecoveryHold::none) {
        // The user stopped it: it stays stopped until the user starts it.
        recoveryHold_ = RecoveryHold::stopped;
        then();
        return;
    }
    // Reached with `starting_` true from the poll inside `startWith`, whose own start has just
    // been tried.
    if (starting_ || startsHeld_) {
        then();
        return;
    }
    setStarting(true);
    jobs_.run(
        [supervision = setup_.supervision](std::stop_token stop) {
            StartResult result = supervision->ensureRunning(kStartReadyTimeout, stop);
            return StartOutcome{std::move(result), supervision->loginJobProblem()};
        },
        [this, then = std::move(then)](Outcome<StartOutcome> outcome) {
            applyStartOutcome(outcome);
            // The failed poll has already set the state to unreachable, and `applyStartOutcome`
            // has set the reason.
            if (!outcome.ok() || !outcome.value().result.isRunning()) {
                setStarting(false);
                then();
                return;
            }
            // The reading that led here failed before the engine was up, so the status is read
            // anew. Key store, offer, version check and work wait for the next full poll. If this
            // read fails too, version and state stay as the failed poll left them.
            jobs_.run(statusCall(client_),
                      [this, then](Outcome<DaemonStatus> read) {
                          if (read.ok()) {
                              const DaemonStatus& found = read.value();
                              setVersion(QStringLiteral("v") + QString::fromStdString(found.version));
                              setStartFailure(std::nullopt);
                              setState(engineStateFromStatus(found.engine, found.liveRuns, found.stuckRuns));
                          }
                          setStarting(false);
                          then();
                      });
        });
}

void EngineMonitor::refreshKeyStoreBadge(Then then)
{
    jobs_.run([client = client_](std::stop_token stop) { return effectiveConfiguration(client, stop); },
              [this, then = std::move(then)](Outcome<std::vector<ConfigEntry>> outcome) {
                  // A failed read leaves the badge as it was.
                  if (outcome.ok()) {
                      const auto& entries = outcome.value();
                      setUsingDevelopmentKeyStore(std::any_of(entries.begin(), entries.end(), [](const ConfigEntry& e) {
                          return e.key == kKeyStoreKey && e.value == "file";
                      }));
                  }
                  then();
              });
}

bool EngineMonitor::offerDeclined() const
{
    return setup_.settings->value(QString::fromLatin1(kDeclinedKey), false).toBool();
}

void EngineMonitor::refreshUnattendedGap(Then then)
{
    // A hidden offer costs no request to the engine.
    if (unattendedOfferSnoozed_ || offerDeclined()) {
        setUnattendedGap(std::nullopt);
        then();
        return;
    }
    // After a read at 0 s, polls up to 55 s keep the offer as shown, and one at 60 s reads again,
    // since 60 < 60 is false.
    if (unattendedCheckedAt_ && setup_.clock->now() - *unattendedCheckedAt_ < kOfferReadInterval) {
        then();
        return;
    }
    jobs_.run([client = client_](std::stop_token stop) { return agent(client, stop); },
              [this, then = std::move(then)](Outcome<AgentState> outcome) {
                  // A failed read does not advance the check time: the next poll reads again.
                  if (outcome.ok()) {
                      unattendedCheckedAt_ = setup_.clock->now();
                      setUnattendedGap(toText(UnattendedOffer::gap(outcome.value())));
                  }
                  then();
              });
}

void EngineMonitor::checkEngineIsOurs(std::string running, Then then)
{
    struct Shipped {
        std::optional<std::string> first;
        std::optional<std::string> now;
    };
    jobs_.run(
        [supervision = setup_.supervision](std::stop_token stop) {
            Shipped shipped;
            shipped.first = supervision->firstShippedVersion(kShippedVersionTimeout, stop);
            shipped.now = supervision->shippedVersionNow(kShippedVersionTimeout, stop);
            return shipped;
        },
        [this, running = std::move(running), then = std::move(then)](Outcome<Shipped> outcome) {
            const std::optional<std::string> now = outcome.ok() ? outcome.value().now : std::nullopt;
            const std::optional<std::string> first = outcome.ok() ? outcome.value().first : std::nullopt;
            // Without the version on disk there is nothing to compare, so both warnings are
            // withdrawn; a failed job counts the same.
            if (!now) {
                setStaleEngine(std::nullopt);
                setAppWasReplaced(false);
                then();
                return;
            }
            // Started with 1.4, disk and engine at 1.5: the window is the old part. With 1.4
            // running and 1.5 on disk, the mismatch below applies whatever `first` is. An unknown
            // `first` counts as no replacement.
            if (*now == running) {
                // The engine already runs the build now on disk; when that is not the build this window
                // started with, the window is the stale one.
                if (first && *first != *now) {
                    setAppWasReplaced(true);
                    // Restarting the engine would not help: it already runs what is on disk.
                    setEngineCanRestart(false);
                    setStaleEngine(QString::fromStdString(shelltext::replacedApplication(running)));
                } else {
                    setStaleEngine(std::nullopt);
                    setAppWasReplaced(false);
                }
                then();
                return;
            }
            setAppWasReplaced(false);
            jobs_.run(
                [client = client_, supervision = setup_.supervision](std::stop_token stop) {
                    // If the agent report cannot be read, the supervisor is asked instead, so a
                    // failed request does not by itself rule out a restart.
                    try {
                        return agent(client, stop).managed;
                    } catch (...) {
                        return supervision->launchAgentOwnsTheEngine();
                    }
                },
                [this, running, shipped = *now, then](Outcome<bool> managed) {
                    // Set ahead of the text, whose wording depends on `engineCanRestart_`.
                    setEngineCanRestart(managed.ok() && managed.value());
                    setStaleEngine(QString::fromStdString(shelltext::mismatch(running, shipped, engineCanRestart_)));
                    then();
                });
        });
}

void EngineMonitor::readActivity(const DaemonStatus& found, Then then)
{
    // `found` is captured by copy, since the caller's object may be gone when the activity
    // arrives.
    jobs_.run([client = client_](std::stop_token stop) { return activity(client, stop); },
              [this, found, then = std::move(then)](Outcome<std::vector<EngineActivity>> outcome) {
                  // Work goes first, so a slot on `stateChanged` already reads the lines that
                  // belong to the new state. A failed read shows no work instead of the old list.
                  setWorking(outcome.ok() ? std::move(outcome.value()) : std::vector<EngineActivity>{});
                  setState(engineStateFromStatus(found.engine, found.liveRuns, found.stuckRuns));
                  then();
              });
}

// MARK: engine actions

void EngineMonitor::restartEngine()
{
    jobs_.run(
        [client = client_](std::stop_token stop) -> std::optional<std::string> {
            try {
                pindrel::restartEngine(client, stop);
            } catch (...) {
                // Only a refusal counts; the engine may drop the connection as it exits.
                return rejection(std::current_exception());
            }
            return std::nullopt;
        },
        [this](Outcome<std::optional<std::string>> outcome) {
            // A text here is the engine's refusal. No poll follows, since a successful status
            // would wipe the text at once.
            if (outcome.ok() && outcome.value()) {
                setStartFailure(QString::fromStdString(*outcome.value()));
                emit restartEngineFinished();
                return;
            }
            // Gives the engine 3 s to go down and come back; a poll that met it down could go into
            // `recover` and start one.
            wait(kRestartSettle, [this] { pollThen([this] { emit restartEngineFinished(); }); });
        });
}

void EngineMonitor::restartApp()
{
    // False means nothing would open the application again, so it keeps running.
    if (!setup_.relaunch())
        return;
    setup_.quit();
}

void EngineMonitor::turnOnUnattended()
{
    if (turningOnUnattended_) {
        emit turnOnUnattendedFinished();
        return;
    }
    setTurningOnUnattended(true);
    setUnattendedFailure(std::nullopt);
    const Then then = [this] {
        setTurningOnUnattended(false);
        emit turnOnUnattendedFinished();
    };
    jobs_.run(
        [client = client_](std::stop_token stop) -> std::optional<std::string> {
            try {
                installAgent(client, stop);
            } catch (...) {
                // Installing may restart the engine under the request: only a refusal ends the attempt.
                return rejection(std::current_exception());
            }
            return std::nullopt;
        },
        [this, then](Outcome<std::optional<std::string>> outcome) {
            if (outcome.ok() && outcome.value()) {
                setUnattendedFailure(QString::fromStdString(*outcome.value()));
                then();
                return;
            }
            auto attempt = std::make_shared<TurnOnWait>();
            // Counted from the end of the install request, so a slow install does not use up the
            // 15 s.
            attempt->deadline = setup_.clock->now() + kTurnOnLimit;
            turnOnStep(attempt, then);
        });
}

void EngineMonitor::turnOnStep(std::shared_ptr<TurnOnWait> attempt, Then then)
{
    // Tested before each wait: a step begun at 14.8 s still waits 0.5 s and reads, and a good
    // report then still counts as success.
    if (!(setup_.clock->now() < attempt->deadline)) {
        turnOnTimedOut(attempt, std::move(then));
        return;
    }
    wait(kTurnOnStep, [this, attempt, then = std::move(then)] {
        jobs_.run([client = client_](std::stop_token stop) { return agent(client, stop); },
                  [this, attempt, then](Outcome<AgentState> outcome) {
                      if (!outcome.ok()) {
                          turnOnStep(attempt, then);
                          return;
                      }
                      const AgentState& report = outcome.value();
                      // An installed agent alone is not enough; it must also be healthy and manage
                      // the engine, or the step repeats.
                      if (report.installed && report.healthy && report.managed) {
                          // Success withdraws an earlier "don't ask again"; otherwise
                          // `offerDeclined` would keep hiding the offer if the agent were lost
                          // later.
                          setup_.settings->remove(QString::fromLatin1(kDeclinedKey));
                          setUnattendedGap(std::nullopt);
                          // The offer's next read waits its full interval.
                          unattendedCheckedAt_ = setup_.clock->now();
                          // `turningOnUnattended_` stays true until this poll is done.
                          pollThen(then);
                          return;
                      }
                      attempt->latest = report;
                      turnOnStep(attempt, then);
                  });
    });
}

void EngineMonitor::turnOnTimedOut(const std::shared_ptr<TurnOnWait>& attempt, Then then)
{
    // No report, or one without an install, leaves the job unconfirmed; an installed one that did
    // not get going points to its error log.
    if (!attempt->latest || !attempt->latest->installed) {
        setUnattendedFailure(shelltext::loginJobNotConfirmed());
    } else {
        setUnattendedFailure(shelltext::loginJobNotRunning(QString::fromStdString(attempt->latest->errorLogPath)));
    }
    pollThen(std::move(then));
}

void EngineMonitor::snoozeUnattendedOffer()
{
    // Kept in memory alone, unlike the setting that `declineUnattendedOffer` writes;
    // `refreshUnattendedGap` honours both.
    unattendedOfferSnoozed_ = true;
    setUnattendedGap(std::nullopt);
}

void EngineMonitor::declineUnattendedOffer()
{
    setup_.settings->setValue(QString::fromLatin1(kDeclinedKey), true);
    setUnattendedGap(std::nullopt);
}

// MARK: fields

QStringList EngineMonitor::workingSummaries() const
{
    QStringList lines;
    lines.reserve(qsizetype(working_.size()));
    for (const auto& activity : working_)
        lines.append(QString::fromStdString(activity.summary()));
    return lines;
}

bool EngineMonitor::workQuiet() const
{
    // One quiet activity is enough; with no work the answer is false.
    return std::any_of(working_.begin(), working_.end(), [](const EngineActivity& a) { return a.quiet(); });
}

QVariant EngineMonitor::startFailureValue() const { return asValue(startFailure_); }
QVariant EngineMonitor::unattendedGapValue() const { return asValue(unattendedGap_); }
QVariant EngineMonitor::unattendedFailureValue() const { return asValue(unattendedFailure_); }
QVariant EngineMonitor::staleEngineValue() const { return asValue(staleEngine_); }
QVariant EngineMonitor::engineNoticeValue() const { return asValue(engineNotice_); }

void EngineMonitor::setState(EngineState state)
{
    // The one field that tells its observers of every assignment.
    const bool wasReachable = state_.isReachable();
    state_ = state;
    emit stateChanged();
    if (wasReachable != state_.isReachable())
        emit isReachableChanged();
}

// Tells the caller whether the field really changed. Polls set the same values again and again,
// and the setters below emit just when this returns true: reading "v1.4" twice in a row gives one
// signal.
template <class T>
static bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

void EngineMonitor::setVersion(const QString& version)
{
    if (assign(version_, version))
        emit versionChanged();
}

void EngineMonitor::setStartFailure(std::optional<QString> text)
{
    if (assign(startFailure_, std::move(text)))
        emit startFailureChanged();
}

void EngineMonitor::setStarting(bool on)
{
    if (assign(starting_, on))
        emit startingChanged();
}

void EngineMonitor::setUsingDevelopmentKeyStore(bool on)
{
    if (assign(usingDevelopmentKeyStore_, on))
        emit usingDevelopmentKeyStoreChanged();
}

void EngineMonitor::setUnattendedGap(std::optional<QString> text)
{
    if (assign(unattendedGap_, std::move(text)))
        emit unattendedGapChanged();
}

void EngineMonitor::setUnattendedFailure(std::optional<QString> text)
{
    if (assign(unattendedFailure_, std::move(text)))
        emit unattendedFailureChanged();
}

void EngineMonitor::setTurningOnUnattended(bool on)
{
    if (assign(turningOnUnattended_, on))
        emit turningOnUnattendedChanged();
}

void EngineMonitor::setStaleEngine(std::optional<QString> text)
{
    if (assign(staleEngine_, std::move(text)))
        emit staleEngineChanged();
}

void EngineMonitor::setEngineNotice(std::optional<QString> text)
{
    if (assign(engineNotice_, std::move(text)))
        emit engineNoticeChanged();
}

void EngineMonitor::setWorking(std::vector<EngineActivity> working)
{
    // Taken before the list is replaced, since `workQuiet` reads `working_`. A changed list need
    // not change the flag: adding a second quiet activity emits `workingChanged` alone.
    const bool wasQuiet = workQuiet();
    if (!assign(working_, std::move(working)))
        return;
    emit workingChanged();
    if (wasQuiet != workQuiet())
        emit workQuietChanged();
}

void EngineMonitor::setAppWasReplaced(bool on)
{
    if (assign(appWasReplaced_, on))
        emit appWasReplacedChanged();
}

void EngineMonitor::setEngineCanRestart(bool on)
{
    if (assign(engineCanRestart_, on))
        emit engineCanRestartChanged();
}

} // namespace pindrel
