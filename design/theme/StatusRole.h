#pragma once
// The status vocabulary every screen colours state with.

#include "design/theme/Palette.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

namespace StatusRoles {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusRole)
enum class StatusRole { ok, warn, danger, info, neutral, accent };
Q_ENUM_NS(StatusRole)
} // namespace StatusRoles

using StatusRoles::StatusRole;

inline constexpr std::array allStatusRoles{StatusRole::ok,      StatusRole::warn,    StatusRole::danger,
                                           StatusRole::info,    StatusRole::neutral, StatusRole::accent};

/// The role's four colours: the palette's status set, or for `accent` the accent's shades.
StatusColors colors(StatusRole role, const Palette& palette);

} // namespace pindrel
