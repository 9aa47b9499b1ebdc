#pragma once
// The elevation of a container and its fill.

#include "design/theme/Palette.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

namespace SurfaceLevels {
Q_NAMESPACE
QML_NAMED_ELEMENT(SurfaceLevel)
// The capitalised names are how QML reaches the values (its enumerators must start upper-case).
enum class SurfaceLevel { sunken, panel, raised, Sunken = sunken, Panel = panel, Raised = raised };
Q_ENUM_NS(SurfaceLevel)
} // namespace SurfaceLevels

using SurfaceLevels::SurfaceLevel;

/// `panelSunken`, `panel` or `panelRaised`.
QColor fill(SurfaceLevel level, const Palette& palette);
/// A surface inside glass or a filled container draws its fill at this opacity and no material.
constexpr double flattenedFillOpacity = 0.97;

} // namespace pindrel
