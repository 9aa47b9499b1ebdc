#pragma once
// What a screen may ask of the window's engine monitor without knowing the shell: start the engine
// explicitly, leave an engine the user stopped stopped, and stop starting engines for the rest of the run
// (the application is being removed).

#include <QtPlugin>

#include <functional>

namespace pindrel {

class EngineStarts {
public:
    virtual ~EngineStarts() = default;
    /// The explicit start (the login agent's job, or the shipped engine); `done` runs on the GUI thread
    /// once it has returned, at once when a start is already under way or starts are held.
    virtual void startEngineThen(std::function<void()> done) = 0;
    /// No engine is started again, automatically or on request, while this process runs.
    virtual void holdStarts() = 0;
    /// The user is stopping the engine: the monitor brings no engine back on its own until the user starts
    /// one here, or an engine answers again after it went down (started elsewhere).
    virtual void holdRecovery() = 0;
    /// The stop was refused or did not happen: a failed read brings the engine back again.
    virtual void resumeRecovery() = 0;
};

} // namespace pindrel

Q_DECLARE_INTERFACE(pindrel::EngineStarts, "org.pindrel.EngineStarts")
