#pragma once
// A moment relative to now, as every screen and the tray write it. One rule picks the unit and decides what
// counts as now; the styles below are the wordings the screens use.

#include "records/json/Timestamp.h"

#include <QLocale>
#include <QString>

namespace pindrel {

enum class RelativeStyle {
    /// "3 hr. ago", "in 2 days": the locale's numeric phrase in abbreviated units (dashboard, schedules).
    abbreviated,
    /// "3 hours ago", "in 2 days": the locale's numeric phrase in full units (comparison banner, reconcile
    /// sheet, the tray's next run).
    full,
    /// "3h ago"; anything under a minute, the future included, is "just now" (connection health, schema checks).
    age,
    /// "45s ago", "3h ago"; a future time counts as 0 seconds (change capture).
    ageInSeconds,
};

/// `when` seen from `now`. The locale's phrases name the largest calendar unit that is not zero (years down to
/// seconds); a moment less than a second before now, or a little after it (the engine's clock and ours differ
/// slightly), is "just now", never a time ahead.
QString relativeTime(Timestamp when, Timestamp now, RelativeStyle style, const QLocale& locale = QLocale::system());

} // namespace pindrel
