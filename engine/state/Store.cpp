#include "engine/state/Store.h"

#include <cstdio>
#include <stdexcept>

namespace pindrel::engine {

Store::Store(std::string folder) : file_(std::move(folder)) {}

std::optional<std::string> Store::load()
{
    if (auto problem = file_.prepare())
        return problem;
    try {
        const auto bytes = file_.read();
        if (!bytes)
            return std::nullopt;
        std::lock_guard lock(mutex_);
        state_ = json::decode<EngineState>(*bytes);
    } catch (const std::exception& e) {
        return "the state file " + file_.path() + " could not be used: " + e.what();
    }
    return std::nullopt;
}

void Store::flush()
{
    std::lock_guard lock(mutex_);
    if (dirty_)
        saveLocked();
}

void Store::saveLocked()
{
    dirty_ = false;
    const std::string bytes = state_.toJson().dump(1, ' ', false, json::Json::error_handler_t::replace);
    if (auto problem = file_.write(bytes))
        std::fprintf(stderr, "pindreld: the state could not be saved: %s\n", problem->c_str());
}

} // namespace pindrel::engine
