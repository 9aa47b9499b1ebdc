#pragma once
// The one way models run engine work: off the GUI thread on a pool sized for blocking I/O, with the
// result applied back on the owner's thread. A result for an owner that is gone or stopped is dropped.
// A call with a short reply may instead run on the owner's own event loop, never blocking it.

#include "client/core/LoopExchange.h"
#include "client/core/Outcome.h"
#include "client/core/QuickCall.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

namespace pindrel {

/// Runs `task` on the pool engine calls run on; its threads mostly wait on sockets, so it is wider than
/// the core count. `task` must not throw.
void startEngineWork(std::function<void()> task);

namespace enginework {

/// One piece of engine work from its start to its result: run on the pool, then handed back to the thread
/// that started it as one posted event. A single allocation carries it the whole way.
class EngineJob : public QEvent {
public:
    EngineJob();
    /// On a worker; false when nobody is waiting for the result any more.
    virtual bool run() = 0;
    /// On the starting thread.
    virtual void deliver() = 0;
};

/// Runs `job` on the pool and delivers it on the calling thread.
void startEngineJob(std::unique_ptr<EngineJob> job);

template <class R, class Work, class Finish>
class EngineJobOf final : public EngineJob {
public:
    EngineJobOf(QObject* owner, std::stop_token stop, Work work, Finish done)
        : guard_(owner), stop_(std::move(stop)), work_(std::move(work)), done_(std::move(done)) {}

    bool run() override
    {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Work&, std::stop_token>, void>) {
                work_(stop_);
                outcome_.emplace(Outcome<R>::success(Done{}));
            } else {
                outcome_.emplace(Outcome<R>::success(work_(stop_)));
            }
        } catch (...) {
            outcome_.emplace(Outcome<R>::failure(std::current_exception()));
        }
        // A hint only: the owner is checked again on its own thread before the result is applied.
        return !stop_.stop_requested() && !guard_.isNull();
    }

    void deliver() override
    {
        if (!stop_.stop_requested() && !guard_.isNull())
            done_(std::move(*outcome_));
    }

private:
    QPointer<QObject> guard_;
    std::stop_token stop_;
    Work work_;
    Finish done_;
    std::optional<Outcome<R>> outcome_;
};

} // namespace enginework

/// Runs `work(stop)` on the engine pool and calls `done(Outcome<R>)` on `owner`'s thread, unless the
/// owner was destroyed or `stop` was requested meanwhile. `work` returning void yields `Outcome<Done>`.
/// Called on the owner's thread.
template <class Work, class Finish>
void runEngineWork(QObject* owner, std::stop_token stop, Work work, Finish done)
{
    using Raw = std::invoke_result_t<Work, std::stop_token>;
    using R = std::conditional_t<std::is_void_v<Raw>, Done, Raw>;
    Q_ASSERT(!owner || owner->thread() == QThread::currentThread());
    enginework::startEngineJob(std::make_unique<enginework::EngineJobOf<R, Work, Finish>>(owner, std::move(stop), std::move(work),
                                                                                  std::move(done)));
}

/// Runs `call` on the calling thread's event loop (no worker takes part: every step waits on the socket's
/// notifiers) and calls `done(Outcome<T>)` there, unless the owner was destroyed or `stop` was requested
/// meanwhile; either closes the socket at once. Called on the owner's thread.
template <class T, class Finish>
void runQuickEngineCall(QObject* owner, std::stop_token stop, QuickCall<T> call, Finish done)
{
    startLoopExchange(owner, std::move(stop), call.transport, std::move(call.request),
                      [read = std::move(call.read), done = std::move(done)](Outcome<RawResponse> reply) mutable {
                          std::optional<Outcome<T>> outcome;
                          if (!reply.ok()) {
                              outcome.emplace(Outcome<T>::failure(reply.error()));
                          } else {
                              try {
                                  outcome.emplace(Outcome<T>::success(read(reply.value())));
                              } catch (...) {
                                  outcome.emplace(Outcome<T>::failure(std::current_exception()));
                              }
                          }
                          done(std::move(*outcome));
                      });
}

/// A model's handle on its engine work: stops everything it started when the model goes away, and can
/// drop everything in flight when the model's subject changes (a project switch).
class EngineJobs {
public:
    explicit EngineJobs(QObject* owner) : owner_(owner) {}
    ~EngineJobs() { source_.request_stop(); }
    EngineJobs(const EngineJobs&) = delete;
    EngineJobs& operator=(const EngineJobs&) = delete;

    template <class Work, class Finish>
    void run(Work work, Finish done)
    {
        runEngineWork(owner_, source_.get_token(), std::move(work), std::move(done));
    }

    /// The same for a call with a short reply, run on the owner's event loop.
    template <class T, class Finish>
    void run(QuickCall<T> call, Finish done)
    {
        runQuickEngineCall(owner_, source_.get_token(), std::move(call), std::move(done));
    }

    /// Ends the work in flight; its results are dropped.
    void restart()
    {
        source_.request_stop();
        source_ = std::stop_source();
    }

    std::stop_token token() const { return source_.get_token(); }

private:
    QObject* owner_;
    std::stop_source source_;
};

} // namespace pindrel
