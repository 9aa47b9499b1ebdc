#pragma once
// Dates as the schedule table's help texts show them: a short date and time in the user's locale. Times
// relative to now come from relativeTime.

#include "records/json/Timestamp.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace pindrel::scheduletext {

/// The abbreviated date and the short time of `when` in `zone`: "Dec 15, 2026, 9:49 AM" in en_US.
QString shortDateTime(Timestamp when, const QLocale& locale = QLocale::system(),
                      const QByteArray& zone = QTimeZone::systemTimeZoneId());

} // namespace pindrel::scheduletext
