/*
 * Turns the row's cell value into the capsule's title and role, once per change of value.
 */
#include "features/snapshots/history/SnapshotHistoryPill.h"

#include "design/theme/StatusRole.h"
#include "features/snapshots/history/SnapshotRowCells.h"

namespace pindrel {

SnapshotHistoryPill::SnapshotHistoryPill(QQuickItem* parent) : StatusCapsule(parent)
{
    setRole(static_cast<int>(StatusRole::neutral));
}

void SnapshotHistoryPill::setValue(const QVariant& value)
{
    if (value == value_)
        return;
    value_ = value;
    if (value.canConvert<SnapshotPillCell>()) {
        const SnapshotPillCell cell = value.value<SnapshotPillCell>();
        setTitle(cell.title);
        setRole(cell.role);
    } else {
        // A value of another type, such as an empty variant, resets the pill so that the previous
        // run's state does not linger.
        setTitle({});
        setRole(static_cast<int>(StatusRole::neutral));
    }
    emit valueChanged();
}

} // namespace pindrel
