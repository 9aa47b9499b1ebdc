/*
 * Unpacks a row's value into the pill's title and role, skipping an equal value; a map without a
 * role gives a neutral pill.
 */
#include "features/snapshots/runview/SnapshotTableState.h"

#include "design/theme/StatusRole.h"

namespace pindrel {

void SnapshotTableState::setValue(const QVariant& value)
{
    if (value == value_)
        return;
    value_ = value;
    const QVariantMap shown = value.toMap();
    setTitle(shown.value(QStringLiteral("title")).toString());
    setRole(shown.value(QStringLiteral("role"), int(StatusRole::neutral)).toInt());
    emit valueChanged();
}

} // namespace pindrel
