#pragma once
// Letting go of a large value off the GUI thread: a screen's lists of runs and plans hold thousands of
// records, and freeing them when the screen goes or a list is replaced would hold up the next frame.

#include "client/core/EngineWork.h"

#include <memory>
#include <utility>

namespace pindrel {

/// Frees `value` on the engine pool; an empty container is simply dropped here.
template <class T>
void releaseOnWorker(T value)
{
    if constexpr (requires { value.empty(); })
        if (value.empty())
            return;
    startEngineWork([held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

} // namespace pindrel
