/*
 * Turns an engine state into the words and the status role it is shown with. Each method chooses
 * by `kind`, and only `detail` also reads `count`.
 */
#include "design/kit/EngineState.h"

namespace pindrel {

std::optional<QString> EngineState::detail() const
{
    switch (kind) {
    case EngineStateKind::running:
        // The singular is for exactly 1; a count of 0 reads "0 jobs in flight".
        return count == 1 ? QStringLiteral("1 job in flight") : QString::number(count) + QStringLiteral(" jobs in flight");
    case EngineStateKind::attention:
        return count == 1 ? QStringLiteral("1 run cannot be verified")
                           : QString::number(count) + QStringLiteral(" runs cannot be verified");
    case EngineStateKind::idle:
        return std::nullopt;
    case EngineStateKind::unreachable:
        return QStringLiteral("No response from the daemon");
    }
    // Reached only when `kind` holds a value that is none of the enumerators. The switch has no
    // default, so a compiler that warns about unhandled enumerators can point here when a state is
    // added.
    return std::nullopt;
}

QString EngineState::cardTitle() const
{
    switch (kind) {
    case EngineStateKind::running: return QStringLiteral("Running");
    case EngineStateKind::attention: return QStringLiteral("Needs attention");
    case EngineStateKind::idle: return QStringLiteral("Idle");
    case EngineStateKind::unreachable: return QStringLiteral("Unreachable");
    }
    return {};
}

QString EngineState::topBarLabel() const
{
    switch (kind) {
    // Both states share a label; `cardTitle` and `role` tell them apart.
    case EngineStateKind::running:
    case EngineStateKind::idle: return QStringLiteral("Daemon Active");
    case EngineStateKind::attention: return QStringLiteral("Daemon Needs Attention");
    case EngineStateKind::unreachable: return QStringLiteral("Daemon Unreachable");
    }
    return {};
}

StatusRole EngineState::role() const
{
    switch (kind) {
    case EngineStateKind::running: return StatusRole::ok;
    case EngineStateKind::attention: return StatusRole::warn;
    case EngineStateKind::idle: return StatusRole::neutral;
    case EngineStateKind::unreachable: return StatusRole::danger;
    }
    return StatusRole::neutral;
}

} // namespace pindrel
