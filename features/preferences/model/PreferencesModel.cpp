#include "features/preferences/model/PreferencesModel.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/exports/ExportRoutes.h"
#include "client/status/StatusRoutes.h"
#include "client/supervisor/StopMark.h"
#include "design/kit/EngineStarts.h"
#include "features/runs/files/DesktopReveal.h"
#include "features/runs/presence/OwnerCheck.h"

#include <QUrl>

namespace pindrel {
namespace {

bool engineDown(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DaemonException& e) {
        return e.error().isEngineDown();
    } catch (...) {
        return false;
    }
}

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

PreferencesSetup completed(PreferencesSetup setup)
{
    if (!setup.clock)
        setup.clock = std::make_shared<BootAlarmClock>();
    if (!setup.settings)
        setup.settings = std::make_shared<QSettings>();
    if (!setup.menuBar)
        setup.menuBar = MenuBarHelper::Setup{};
    if (!setup.removal)
        setup.removal = RemovalSetup::shipped();
    if (!setup.reveal)
        setup.reveal = desktopReveal();
    if (!setup.stopMarkPath)
        setup.stopMarkPath = StopMark::shippedPath();
    return setup;
}

} // namespace

PreferencesModel::PreferencesModel(QObject* parent)
    // Without an active project the settings are the "default" project's.
    : ScreenModel(parent, QStringLiteral("default")), setup_(completed({}))
{
    setClient(DaemonClient());
}

PreferencesModel::~PreferencesModel() = default;

void PreferencesModel::replaceSetup(PreferencesSetup setup)
{
    setup_ = completed(std::move(setup));
}

// MARK: properties

void PreferencesModel::setMonitor(QObject* monitor)
{
    if (monitor_ == monitor)
        return;
    if (monitor_)
        disconnect(monitor_, nullptr, this, nullptr);
    monitor_ = monitor;
    starts_ = qobject_cast<EngineStarts*>(monitor);
    // By name: the model knows the monitor only as an object that may tell when the engine comes or goes.
    if (monitor && monitor->metaObject()->indexOfSignal("isReachableChanged()") >= 0)
        connect(monitor, SIGNAL(isReachableChanged()), this, SLOT(followEngine()));
    emit monitorChanged();
}

void PreferencesModel::setOwnerCheckObject(QObject* check)
{
    if (ownerCheckObject_ == check)
        return;
    ownerCheckObject_ = check;
    ownerCheck_ = dynamic_cast<OwnerCheck*>(check);
    emit ownerCheckChanged();
}

void PreferencesModel::followEngine()
{
    // An action under way reads the engine itself and says what it did.
    if (busy_)
        return;
    setNote(std::nullopt);
    readAgent([] {});
}

// MARK: load

void PreferencesModel::load()
{
    load([this] { emit loaded(); });
}

void PreferencesModel::load(Then then)
{
    readAgent([this, then = std::move(then)] {
        readExports([this, then] { readMenuBar([this, then] { readPlan(then); }); });
    });
}

void PreferencesModel::readAgent(Then then)
{
    jobs_.run([client = *client()](std::stop_token stop) { return pindrel::agent(client, stop); },
              [this, then = std::move(then)](Outcome<AgentState> outcome) {
                  if (outcome.ok()) {
                      agentPanel_->set(outcome.value(), true);
                      setError(std::nullopt);
                  } else if (engineDown(outcome.error())) {
                      agentPanel_->set(std::nullopt, false);
                      setError(std::nullopt);
                  } else {
                      setError(message(outcome.error()));
                  }
                  then();
              });
}

void PreferencesModel::readExports(Then then)
{
    jobs_.run([client = *client(), project = project().toStdString()](std::stop_token stop) {
        return exportSettings(client, project, std::nullopt, stop);
    }, [this, then = std::move(then)](Outcome<ExportSettings> outcome) {
        exportPanel_->set(outcome.ok() ? std::optional(outcome.value()) : std::nullopt);
        then();
    });
}

void PreferencesModel::readMenuBar(Then then)
{
    jobs_.run([menuBar = *setup_.menuBar](std::stop_token stop) {
        MenuBarState state;
        state.showing = MenuBarHelper::isShowing(menuBar, stop);
        state.installed = MenuBarHelper::isInstalled(menuBar);
        return state;
    }, [this, then = std::move(then)](Outcome<MenuBarState> outcome) {
        if (outcome.ok())
            menuBarPanel_->set(outcome.value().showing, outcome.value().installed);
        then();
    });
}

void PreferencesModel::readPlan(Then then)
{
    std::optional<QString> root;
    if (const auto& exports = exportPanel_->exports())
        root = QString::fromStdString(exports->root);
    jobs_.run([client = *client(), root, removal = *setup_.removal](std::stop_token stop) {
        return planRemoval(client, root, removal, stop);
    }, [this, then = std::move(then)](Outcome<RemovalPlan> outcome) {
        if (outcome.ok())
            removalPanel_->setPlan(outcome.value());
        then();
    });
}

QString PreferencesModel::message(const std::exception_ptr& failure) const
{
    EngineDownWording wording;
    wording.unreachable = "The engine is not answering. It may still be starting.";
    wording.timedOutPrefix = "The engine did not answer within ";
    return QString::fromStdString(errorMessage(failure, wording));
}

QString PreferencesModel::reasonPointer() const
{
    return QStringLiteral("Its reason is in ") + (agent() ? QString::fromStdString(agent()->errorLogPath) : QStringLiteral("the engine log"))
        + QLatin1Char('.');
}

// MARK: actions

void PreferencesModel::finish()
{
    setBusy(false);
    emit actionFinished();
}

void PreferencesModel::after(AlarmClock::Seconds delay, Then then)
{
    const std::uint64_t id = ++nextWait_;
    waits_[id] = setup_.clock->alarmAfter(delay, [this, id, then = std::move(then)] {
        auto alarm = std::move(waits_[id]);
        waits_.erase(id);
        then();
    });
}

void PreferencesModel::startTheEngine(Then then)
{
    if (!starts_) {
        then();
        return;
    }
    QPointer<PreferencesModel> self(this);
    starts_->startEngineThen([self, then = std::move(then)] {
        if (self)
            then();
    });
}

void PreferencesModel::setExportRoot(const QString& path)
{
    setBusy(true);
    jobs_.run([client = *client(), project = project().toStdString(), root = path.toStdString()](std::stop_token stop) {
        return pindrel::setExportRoot(client, project, root, stop);
    }, [this, path](Outcome<ExportSettings> outcome) {
        if (!outcome.ok()) {
            setError(message(outcome.error()));
            finish();
            return;
        }
        exportPanel_->set(outcome.value());
        setNote(path.isEmpty() ? QStringLiteral("Exports go to the default folder again.")
                               : QStringLiteral("Exports will go to ") + path + QLatin1Char('.'));
        setError(std::nullopt);
        // The removal card names the export folder and keeps the data when it lies inside: it follows now.
        readPlan([this] { finish(); });
    });
}

void PreferencesModel::install()
{
    setBusy(true);
    jobs_.run([client = *client()](std::stop_token stop) { return installAgent(client, stop); },
              [this](Outcome<AgentState> outcome) {
                  std::exception_ptr failure = outcome.ok() ? nullptr : outcome.error();
                  if (failure)
                      setNote(std::nullopt);
                  after(kInstallSettle, [this, failure] {
                      load([this, failure] {
                          if (agent() && agent()->running) {
                              setup_.settings->remove(QString::fromLatin1(kDeclinedKey));
                              setNote(QStringLiteral("The engine now starts at login."));
                          } else if (agent() && agent()->installed) {
                              setError(QStringLiteral("The agent was registered but the engine is not running. ")
                                       + reasonPointer());
                          } else if (failure) {
                              // A refused or failed registration is said, not left for the user to guess.
                              setError(message(failure));
                          }
                          finish();
                      });
                  });
              });
}

void PreferencesModel::remove()
{
    setBusy(true);
    jobs_.run([client = *client()](std::stop_token stop) { removeAgent(client, stop); },
              [this](Outcome<Done> outcome) {
                  if (!outcome.ok()) {
                      const std::exception_ptr failure = outcome.error();
                      load([this, failure] {
                          setError(message(failure));
                          finish();
                      });
                      return;
                  }
                  startTheEngine([this] {
                      load([this] {
                          if (agent() && !agent()->installed) {
                              setup_.settings->setValue(QString::fromLatin1(kDeclinedKey), true);
                              setNote(QStringLiteral("The engine no longer starts at login. It runs while Pindrel is open."));
                              setError(std::nullopt);
                          }
                          finish();
                      });
                  });
              });
}

void PreferencesModel::stopEngine()
{
    setBusy(true);
    // Held before asking: the window's monitor must not bring back the engine it sees go down.
    if (starts_)
        starts_->holdRecovery();
    jobs_.run([client = *client(), mark = StopMark(*setup_.stopMarkPath)](std::stop_token stop) {
        stopEngineForUser(client, mark, stop);
    }, [this](Outcome<Done> outcome) {
        if (!outcome.ok()) {
            if (const auto refused = rejection(outcome.error())) {
                if (starts_)
                    starts_->resumeRecovery();
                load([this, message = QString::fromStdString(refused->message)] {
                    setError(message);
                    finish();
                });
                return;
            }
        }
        settle(false, kStopWithin, std::nullopt, [this] {
            if (engineAnswering() == false) {
                setNote(QStringLiteral("The engine is stopped. Nothing will run until it is started again."));
                setError(std::nullopt);
            } else {
                // Not stopped yet: the mark stays, so that an engine that ends late stays stopped as asked.
                if (starts_)
                    starts_->resumeRecovery();
                setError(QStringLiteral("The engine was asked to stop and is still answering."));
            }
            finish();
        });
    });
}

void PreferencesModel::startEngine()
{
    setBusy(true);
    startTheEngine([this] {
        load([this] {
            if (engineAnswering() == true) {
                setNote(QStringLiteral("The engine is running."));
                setError(std::nullopt);
            } else if (!error_) {
                setError(QStringLiteral("The engine was asked to start and is not answering. ") + reasonPointer());
            }
            finish();
        });
    });
}

void PreferencesModel::restartEngineNow()
{
    setBusy(true);
    // A restart is the user's own: the engine it brings back is watched as before.
    if (starts_)
        starts_->resumeRecovery();
    struct Asked {
        std::optional<std::string> epochBefore;
    };
    jobs_.run([client = *client()](std::stop_token stop) {
        // The engine that answers now; only one with another epoch counts as restarted.
        Asked asked;
        try {
            asked.epochBefore = status(client, stop).epoch;
        } catch (...) {
        }
        try {
            pindrel::restartEngine(client, stop);
        } catch (const DaemonException& e) {
            if (e.error().as<DaemonError::Rejected>())
                throw;
        }
        return asked;
    }, [this](Outcome<Asked> outcome) {
        if (!outcome.ok()) {
            const auto refused = rejection(outcome.error());
            load([this, message = refused ? QString::fromStdString(refused->message) : this->message(outcome.error())] {
                setError(message);
                finish();
            });
            return;
        }
        const std::optional<std::string> before = outcome.value().epochBefore;
        settle(true, kRestartWithin, before, [this, before] {
            if (settled(true, before)) {
                setNote(QStringLiteral("The engine restarted."));
                setError(std::nullopt);
            } else if (engineAnswering() == true) {
                setError(QStringLiteral("The engine was asked to restart and the same engine is still answering. ")
                         + reasonPointer());
            } else {
                setError(QStringLiteral("The engine stopped and has not come back. ") + reasonPointer());
            }
            finish();
        });
    });
}

void PreferencesModel::showMenuBarItem()
{
    setBusy(true);
    jobs_.run([menuBar = *setup_.menuBar](std::stop_token stop) { return MenuBarHelper::show(menuBar, stop); },
              [this](Outcome<std::optional<std::string>> outcome) {
                  std::optional<QString> problem;
                  if (!outcome.ok())
                      problem = message(outcome.error());
                  else if (outcome.value())
                      problem = QString::fromStdString(*outcome.value());
                  if (problem) {
                      setError(problem);
                      setNote(std::nullopt);
                  } else {
                      setNote(QStringLiteral("The system tray item is back."));
                      setError(std::nullopt);
                  }
                  readMenuBar([this] { readPlan([this] { finish(); }); });
              });
}

void PreferencesModel::removePindrel(bool deletingData)
{
    if (!removalPanel_->removal())
        return;
    setBusy(true);
    const RemovalPlan plan = *removalPanel_->removal();
    auto carryOut = [this, plan, deletingData] {
        // From here on no engine is started again by this window: the one we stop must stay stopped.
        if (starts_)
            starts_->holdStarts();
        jobs_.run([plan, deletingData, client = *client(), removal = *setup_.removal](std::stop_token) {
            return pindrel::removePindrel(plan, deletingData, client, removal);
        }, [this](Outcome<QStringList> outcome) {
            if (outcome.ok())
                removalPanel_->setRemoved(outcome.value());
            setError(std::nullopt);
            setNote(std::nullopt);
            finish();
        });
    };
    if (!deletingData) {
        carryOut();
        return;
    }
    if (!ownerCheck_) {
        setError(QStringLiteral("This computer could not confirm it is you, so nothing was deleted. "
                                "There is no way to ask for your password here."));
        finish();
        return;
    }
    QPointer<PreferencesModel> self(this);
    ownerCheck_->confirm(QStringLiteral("delete Pindrel's connections, plans and history"),
                         [self, carryOut](PresenceOutcome outcome) {
                             if (!self)
                                 return;
                             switch (outcome.kind) {
                             case PresenceOutcome::Kind::confirmed:
                                 carryOut();
                                 return;
                             case PresenceOutcome::Kind::cancelled:
                                 self->setError(QStringLiteral("Removal cancelled. Nothing was changed."));
                                 break;
                             case PresenceOutcome::Kind::unavailable:
                                 self->setError(QStringLiteral("This computer could not confirm it is you, so nothing was deleted. ")
                                                + outcome.message);
                                 break;
                             }
                             self->finish();
                         });
}

void PreferencesModel::revealLog()
{
    if (agent())
        setup_.reveal->reveal({QString::fromStdString(agent()->logPath)});
}

// MARK: the wait

void PreferencesModel::settle(bool answering, AlarmClock::Seconds within, std::optional<std::string> epochBefore,
                              Then then)
{
    const AlarmClock::TimePoint deadline
        = setup_.clock->now() + std::chrono::duration_cast<AlarmClock::TimePoint::duration>(within);
    epoch_.reset();
    after(kFirstRead, [this, answering, deadline, epochBefore, then = std::move(then)] {
        settleStep(answering, deadline, epochBefore, then);
    });
}

void PreferencesModel::settleStep(bool answering, AlarmClock::TimePoint deadline,
                                  std::optional<std::string> epochBefore, Then then)
{
    load([this, answering, deadline, epochBefore, then = std::move(then)] {
        auto next = [this, answering, deadline, epochBefore, then] {
            if (settled(answering, epochBefore) || setup_.clock->now() >= deadline) {
                then();
                return;
            }
            after(kNextRead, [this, answering, deadline, epochBefore, then] {
                settleStep(answering, deadline, epochBefore, then);
            });
        };
        if (answering && engineAnswering() == true && epochBefore)
            readEpoch(next);
        else
            next();
    });
}

bool PreferencesModel::settled(bool answering, const std::optional<std::string>& epochBefore) const
{
    if (engineAnswering() != answering)
        return false;
    return !answering || !epochBefore || (epoch_ && *epoch_ != *epochBefore);
}

void PreferencesModel::readEpoch(Then then)
{
    jobs_.run([client = *client()](std::stop_token stop) { return status(client, stop).epoch; },
              [this, then = std::move(then)](Outcome<std::string> outcome) {
                  epoch_ = outcome.ok() ? std::optional(outcome.value()) : std::nullopt;
                  then();
              });
}

// MARK: setters

void PreferencesModel::setBusy(bool on)
{
    assignNotifying(this, busy_, on, &PreferencesModel::busyChanged);
}

void PreferencesModel::setError(std::optional<QString> text)
{
    assignNotifying(this, error_, std::move(text), &PreferencesModel::errorChanged);
}

void PreferencesModel::setNote(std::optional<QString> text)
{
    if (note_ == text)
        return;
    note_ = std::move(text);
    emit noteChanged();
}

} // namespace pindrel
