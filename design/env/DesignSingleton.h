#pragma once
// The engine's instance of one of the design module's singletons, found by its QML name.

#include <QQmlEngine>

#include <atomic>

namespace pindrel {

/// Null before the design module is registered. Kit items and rows ask once each, by the hundred: the
/// type's id is the process's for good once the module is registered, and finding it by name is the dear
/// part, so it is found once per type.
template <class T>
T* designSingleton(QQmlEngine& engine, const char* name)
{
    static std::atomic<int> known{-1};
    int id = known.load(std::memory_order_relaxed);
    if (id < 0) {
        id = qmlTypeId("Pindrel.Design", 1, 0, name);
        known.store(id, std::memory_order_relaxed);
    }
    return id < 0 ? nullptr : engine.singletonInstance<T*>(id);
}

} // namespace pindrel
