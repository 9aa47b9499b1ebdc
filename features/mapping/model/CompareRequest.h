#pragma once
// What the DDL comparison needs of a mapping: its four ends and each side's engine, as the comparison
// sheet reads them. Both the page's Compare DDL and the table grid's tool build it here.

#include <QVariantMap>

#include <optional>

namespace pindrel {

class MappingModel;

/// The four ends with `sourceEngine`/`targetEngine` by wire name; none while any end is unset.
std::optional<QVariantMap> compareRequest(const MappingModel& model);

} // namespace pindrel
