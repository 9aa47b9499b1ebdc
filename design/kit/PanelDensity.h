#pragma once
// How tightly a panel spaces its header and content.

#include "design/theme/Metrics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

namespace PanelDensities {
Q_NAMESPACE
QML_NAMED_ELEMENT(PanelDensity)
enum class PanelDensity { comfortable, compact, Comfortable = comfortable, Compact = compact };
Q_ENUM_NS(PanelDensity)
} // namespace PanelDensities

using PanelDensities::PanelDensity;

/// The inset of a panel's content on every side, and of its header left and right.
inline double panelPadding(PanelDensity density, const Metrics& metrics)
{
    return density == PanelDensity::compact ? metrics.space5 : metrics.space6;
}
/// The inset of a panel's header above and below.
inline double panelHeaderInset(PanelDensity density, const Metrics& metrics)
{
    return density == PanelDensity::compact ? metrics.space4 : metrics.space5;
}

} // namespace pindrel
