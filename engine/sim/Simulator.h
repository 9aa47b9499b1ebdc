#pragma once
// Moves the simulated runs forward by the engine clock's time. With the real clock it steps on its own
// thread a few times a second until destroyed; with a stepped clock only when `step` is called.

#include "records/json/Timestamp.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace pindrel::engine {

class Engine;

class Simulator {
public:
    explicit Simulator(Engine& engine);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// Moves every run forward by the clock's time since the last step (times the simulation speed),
    /// fires due schedules, and saves when anything changed.
    void step();

private:
    void loop();

    Engine& engine_;
    std::mutex stepMutex_;
    Timestamp lastStep_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace pindrel::engine
