#pragma once
// The engine's state behind one lock; every change is written to the state file before the change's
// reply goes out.

#include "engine/state/EngineState.h"
#include "engine/state/StateFile.h"

#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

namespace pindrel::engine {

class Store {
public:
    explicit Store(std::string folder);

    const StateFile& file() const { return file_; }
    /// Reads the state file; the problem when it exists but cannot be used.
    std::optional<std::string> load();

    template <class F>
    auto read(F&& f) const
    {
        std::lock_guard lock(mutex_);
        return f(static_cast<const EngineState&>(state_));
    }

    /// Runs the change and saves. A change that throws saves nothing; it must check before it changes.
    template <class F>
    auto write(F&& f)
    {
        std::lock_guard lock(mutex_);
        if constexpr (std::is_void_v<decltype(f(state_))>) {
            f(state_);
            saveLocked();
        } else {
            auto result = f(state_);
            saveLocked();
            return result;
        }
    }

    /// A change that is saved only later (simulation ticks); `flush` writes it.
    template <class F>
    auto quietWrite(F&& f)
    {
        std::lock_guard lock(mutex_);
        dirty_ = true;
        return f(state_);
    }
    void flush();

private:
    void saveLocked();

    StateFile file_;
    mutable std::mutex mutex_;
    EngineState state_;
    bool dirty_ = false;
};

} // namespace pindrel::engine
