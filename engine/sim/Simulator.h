#pragma once
// Moves the simulated runs forward on a worker thread, a few times a second, until destroyed.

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

private:
    void loop();

    Engine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace pindrel::engine
