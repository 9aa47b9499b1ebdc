#pragma once
// Where the mapping editor stands.

#include <QString>

namespace pindrel {

struct MappingPhase {
    enum class Kind { choosingEndpoints, discovering, ready, failed };

    Kind kind = Kind::choosingEndpoints;
    /// Why the last discovery failed; empty unless `failed`.
    QString failure;

    static MappingPhase choosingEndpoints() { return {Kind::choosingEndpoints, {}}; }
    static MappingPhase discovering() { return {Kind::discovering, {}}; }
    static MappingPhase ready() { return {Kind::ready, {}}; }
    static MappingPhase failed(QString why) { return {Kind::failed, std::move(why)}; }

    bool operator==(const MappingPhase&) const = default;
};

} // namespace pindrel
