#pragma once
// "2 min. ago", "in 3 hr.": a moment relative to now, numeric, in abbreviated units of the user's locale.

#include "records/json/Timestamp.h"

#include <QLocale>
#include <QString>

namespace pindrel::runformat {

/// `when` measured from `now` in the largest calendar unit that is not zero (years down to seconds).
QString relativeTime(Timestamp when, Timestamp now, const QLocale& locale = QLocale::system());

} // namespace pindrel::runformat
