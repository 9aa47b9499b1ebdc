#pragma once
// Dates as the schedule table shows them: relative to now ("in 3 hr.", "2 min. ago") and as a short
// date and time for help texts, in the user's locale.

#include "records/json/Timestamp.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace pindrel::scheduletext {

/// `when` measured from `now` in the largest calendar unit that is not zero, numeric, abbreviated units.
QString relativeTime(Timestamp when, Timestamp now, const QLocale& locale = QLocale::system());
/// The abbreviated date and the short time of `when` in `zone`: "Dec 15, 2026, 9:49 AM" in en_US.
QString shortDateTime(Timestamp when, const QLocale& locale = QLocale::system(),
                      const QByteArray& zone = QTimeZone::systemTimeZoneId());

} // namespace pindrel::scheduletext
