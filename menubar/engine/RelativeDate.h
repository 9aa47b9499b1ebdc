#pragma once
// "in 3 hours", "2 minutes ago": a moment relative to now in wide units, numeric, in a locale.

#include "records/json/Timestamp.h"

#include <QLocale>

#include <string>

namespace pindrel::menubar {

/// `when` measured from `now` in the largest calendar unit that is not zero (years down to seconds),
/// counted whole, in the locale's language.
std::string relativeDate(Timestamp when, Timestamp now, const QLocale& locale = QLocale::system());

} // namespace pindrel::menubar
