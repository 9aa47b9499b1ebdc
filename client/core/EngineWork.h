#pragma once
// The one way models run engine work: off the GUI thread on a pool sized for blocking I/O, with the
// result applied back on the owner's thread. A result for an owner that is gone or stopped is dropped.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

namespace pindrel {

/// What a piece of engine work produced: a value or the failure it threw.
template <class T>
class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value)); }
    static Outcome failure(std::exception_ptr error) { return Outcome(error); }

    bool ok() const { return value_.index() == 0; }
    const T& value() const { return std::get<0>(value_); }
    T& value() { return std::get<0>(value_); }
    std::exception_ptr error() const { return ok() ? nullptr : std::get<1>(value_); }

private:
    explicit Outcome(T v) : value_(std::in_place_index<0>, std::move(v)) {}
    explicit Outcome(std::exception_ptr e) : value_(std::in_place_index<1>, e) {}
    std::variant<T, std::exception_ptr> value_;
};

struct Done {};

/// Runs `task` on the pool engine calls run on; its threads mostly wait on sockets, so it is wider than
/// the core count. `task` must not throw.
void startEngineWork(std::function<void()> task);

/// Runs `work(stop)` on the engine pool and calls `done(Outcome<R>)` on `owner`'s thread, unless the
/// owner was destroyed or `stop` was requested meanwhile. `work` returning void yields `Outcome<Done>`.
template <class Work, class Finish>
void runEngineWork(QObject* owner, std::stop_token stop, Work work, Finish done)
{
    using Raw = std::invoke_result_t<Work, std::stop_token>;
    using R = std::conditional_t<std::is_void_v<Raw>, Done, Raw>;
    QPointer<QObject> guard(owner);
    startEngineWork([guard, stop, work = std::move(work), done = std::move(done)]() mutable {
        std::optional<Outcome<R>> outcome;
        try {
            if constexpr (std::is_void_v<Raw>) {
                work(stop);
                outcome = Outcome<R>::success(Done{});
            } else {
                outcome = Outcome<R>::success(work(stop));
            }
        } catch (...) {
            outcome = Outcome<R>::failure(std::current_exception());
        }
        if (stop.stop_requested() || guard.isNull())
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [stop, done = std::move(done), result = std::move(*outcome)]() mutable {
                if (!stop.stop_requested())
                    done(std::move(result));
            },
            Qt::QueuedConnection);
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
