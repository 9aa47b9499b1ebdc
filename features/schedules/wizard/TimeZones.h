#pragma once
// The time-zone menu of the cadence step.

#include <QStringList>

namespace pindrel::scheduletext {

/// The system's current zone first, then nine zones people schedule in most, then every other zone of
/// the system's zone database; each identifier once. Built on first use and kept for the process.
const QStringList& zones();
/// The same list built from the given parts, for tests.
QStringList zonesFrom(const QString& current, const QStringList& database);

} // namespace pindrel::scheduletext
