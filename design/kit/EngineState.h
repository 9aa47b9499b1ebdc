#pragma once
// The engine's health as the window's chrome shows it, with the texts each state is shown with.

#include "design/theme/StatusRole.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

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

/// `running(jobs:)`, `attention(stuck:)`, `idle` or `unreachable`; `count` is the jobs in flight while
/// running, the runs that cannot be verified while needing attention, else 0.
struct EngineState {
    Q_GADGET
    QML_VALUE_TYPE(engineState)
    Q_PROPERTY(pindrel::EngineStateKinds::EngineStateKind kind MEMBER kind CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
    Q_PROPERTY(bool reachable READ isReachable CONSTANT)
    /// The explanatory line; empty when the state has none.
    Q_PROPERTY(QString detail READ detailText CONSTANT)
    Q_PROPERTY(QString cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QString topBarLabel READ topBarLabel CONSTANT)
    /// The `StatusRole` as QML compares it.
    Q_PROPERTY(int role READ roleValue CONSTANT)
    /// Only a running engine's dot has a halo.
    Q_PROPERTY(bool haloed READ haloed CONSTANT)
public:
    EngineStateKind kind = EngineStateKind::unreachable;
    std::int64_t count = 0;

    static EngineState running(std::int64_t jobs) { return {EngineStateKind::running, jobs}; }
    static EngineState attention(std::int64_t stuck) { return {EngineStateKind::attention, stuck}; }
    static EngineState idle() { return {EngineStateKind::idle, 0}; }
    static EngineState unreachable() { return {EngineStateKind::unreachable, 0}; }

    bool isReachable() const { return kind != EngineStateKind::unreachable; }
    std::optional<QString> detail() const;
    QString detailText() const { return detail().value_or(QString()); }
    QString cardTitle() const;
    QString topBarLabel() const;
    StatusRole role() const;
    int roleValue() const { return static_cast<int>(role()); }
    bool haloed() const { return kind == EngineStateKind::running; }

    friend bool operator==(const EngineState&, const EngineState&) = default;
};

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::EngineState)
