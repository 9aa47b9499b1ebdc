#pragma once
// The engine's health as the chrome draws it.

#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <string_view>

namespace pindrel {

namespace EngineStateKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(EngineStateKind)
// The capitalised names are how QML reaches the values (its enumerators must start upper-case).
enum class EngineStateKind {
    running, attention, idle, unreachable,
    Running = running, Attention = attention, Idle = idle, Unreachable = unreachable
};
Q_ENUM_NS(EngineStateKind)
} // namespace EngineStateKinds

using EngineStateKinds::EngineStateKind;

/// `running(jobs:)`, `attention(stuck:)`, `idle` or `unreachable`.
struct EngineState {
    Q_GADGET
    Q_PROPERTY(pindrel::EngineStateKinds::EngineStateKind kind MEMBER kind CONSTANT)
    /// Jobs in flight while running, runs that cannot be verified while needing attention, else 0.
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
    Q_PROPERTY(bool reachable READ isReachable CONSTANT)
public:
    EngineStateKind kind = EngineStateKind::unreachable;
    std::int64_t count = 0;

    static EngineState running(std::int64_t jobs) { return {EngineStateKind::running, jobs}; }
    static EngineState attention(std::int64_t stuck) { return {EngineStateKind::attention, stuck}; }
    static EngineState idle() { return {EngineStateKind::idle, 0}; }
    static EngineState unreachable() { return {EngineStateKind::unreachable, 0}; }

    /// From the status's engine word, compared exactly: "running", "attention", anything else idle.
    static EngineState fromStatus(std::string_view engine, std::int64_t liveRuns, std::int64_t stuckRuns);

    bool isReachable() const { return kind != EngineStateKind::unreachable; }
    friend bool operator==(const EngineState&, const EngineState&) = default;
};

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::EngineState)
