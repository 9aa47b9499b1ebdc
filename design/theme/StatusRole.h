#pragma once
// The status vocabulary every screen colours state with.

#include "design/theme/Palette.h"
#include "design/theme/Theme.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

namespace StatusRoles {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusRole)
// The capitalised names are how QML reaches the values (its enumerators must start upper-case).
enum class StatusRole {
    ok, warn, danger, info, neutral, accent,
    Ok = ok, Warn = warn, Danger = danger, Info = info, Neutral = neutral, Accent = accent
};
Q_ENUM_NS(StatusRole)
} // namespace StatusRoles

using StatusRoles::StatusRole;

inline constexpr std::array allStatusRoles{StatusRole::ok,      StatusRole::warn,    StatusRole::danger,
                                           StatusRole::info,    StatusRole::neutral, StatusRole::accent};

/// The role's four colours: the palette's status set, or for `accent` the accent's shades.
StatusColors colors(StatusRole role, const Palette& palette);
inline StatusColors colors(StatusRole role, const Theme& theme) { return colors(role, theme.palette); }

/// The role's name as code spells it ("ok", "warn", …).
QString rawName(StatusRole role);

} // namespace pindrel
