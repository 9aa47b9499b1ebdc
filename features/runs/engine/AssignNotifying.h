#pragma once
// The one way a model sets a value it publishes: the notify signal goes out only when the value changes.

#include <utility>

namespace pindrel {

/// Sets `held` to `value` and emits `changed` on `owner` when they differ; true when it did.
template <class Owner, class T, class U>
bool assignNotifying(Owner* owner, T& held, U&& value, void (Owner::*changed)())
{
    if (held == value)
        return false;
    held = std::forward<U>(value);
    emit(owner->*changed)();
    return true;
}

} // namespace pindrel
