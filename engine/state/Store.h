#pragma once
// The engine's state behind one lock: reads share it, changes take it alone. A change's reply goes out
// only once the state holding it is on disk; changes made while a save is under way share the next
// save (group commit). A save writes the records that changed since the last one to the state database
// in one transaction, so its cost follows the change, not the state. A save that fails puts the state
// back as the database holds it, and every change it lost is answered with the reason.

#include "engine/state/EngineState.h"
#include "engine/state/StateDatabase.h"
#include "engine/state/StateNotSaved.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace pindrel::engine {

class Store {
public:
    explicit Store(std::string folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& folder() const { return folder_; }
    const StateDatabase& database() const { return db_; }
    /// Takes the state folder's lock for the store's life, then reads the state database, first importing
    /// a state folder the engine left before it had one. Only a state unreadable as such is kept aside,
    /// with a line on standard error saying where it went and how to recover it, and the engine starts
    /// empty; a state that may be healthy (held by another process, a newer engine's, another program's)
    /// is left as it is. The problem, one sentence, when the engine cannot start.
    std::optional<std::string> load();

    template <class F>
    auto read(F&& f) const
    {
        std::shared_lock lock(mutex_);
        return f(static_cast<const EngineState&>(state_));
    }

    /// Runs the change, then returns once it is on disk. A change that throws saves nothing; it must
    /// check before it changes. Throws `StateNotSaved` when the save failed: the change is then gone
    /// from the state too.
    template <class F>
    auto write(F&& f)
    {
        Change change;
        if constexpr (std::is_void_v<decltype(f(state_))>) {
            {
                std::unique_lock lock(mutex_);
                const auto marks = state_.checkpoint();
                try {
                    f(state_);
                } catch (...) {
                    state_.rollback(marks);
                    throw;
                }
                change = changedLocked();
            }
            awaitDurable(change);
        } else {
            std::optional<decltype(f(state_))> result;
            {
                std::unique_lock lock(mutex_);
                const auto marks = state_.checkpoint();
                try {
                    result.emplace(f(state_));
                } catch (...) {
                    state_.rollback(marks);
                    throw;
                }
                change = changedLocked();
            }
            awaitDurable(change);
            return std::move(*result);
        }
    }

    /// A change saved only later (simulation steps): `f` returns whether it changed anything, and
    /// `flush` writes it.
    template <class F>
    void quietWrite(F&& f)
    {
        std::unique_lock lock(mutex_);
        const auto marks = state_.checkpoint();
        if (f(state_))
            changedLocked();
        else
            state_.rollback(marks);
    }
    /// Saves what changed since the last save; a failure is logged.
    void flush();

private:
    /// A change as the saves know it: the state's generation (a failed save begins a new one) and its
    /// place in that generation.
    struct Change {
        std::uint64_t generation = 0;
        std::uint64_t version = 0;
    };

    Change changedLocked();
    /// Returns once the change is on disk; throws when a failed save lost it.
    void awaitDurable(Change change);
    /// Saves the state as it is now; false when the save failed and the state was put back.
    bool saveNow();
    /// Whether the change is on disk; nullopt while that is not decided yet.
    std::optional<bool> outcomeLocked(Change change) const;
    /// Creates the folder (owner-only) and takes its lock; the problem when it cannot be used or another
    /// engine holds it.
    std::optional<std::string> prepareFolder();
    /// Imports the state folder's file of the earlier format when there is one, and moves it aside; the
    /// problem when the database could not take it.
    std::optional<std::string> importLegacy();
    /// Keeps an unreadable database aside and opens an empty one in its place; the problem when not even
    /// that could be done.
    std::optional<std::string> replaceDatabase(const std::string& why);
    /// Why the engine does not start on a database it leaves as it is.
    std::string refusal(const StorageError& e) const;

    std::string folder_;
    int lockFd_ = -1;
    StateDatabase db_; // used by the one saver once loaded
    mutable std::shared_mutex mutex_;
    EngineState state_;
    Change latest_; // under mutex_

    std::mutex saveMutex_;
    std::condition_variable saved_;
    bool saving_ = false;
    Change durable_;                          // under saveMutex_
    std::vector<std::uint64_t> lastDurable_;  // per ended generation, its last version on disk
    std::vector<std::string> failures_;       // per ended generation, why its save failed
};

} // namespace pindrel::engine
