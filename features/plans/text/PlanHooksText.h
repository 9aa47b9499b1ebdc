#pragma once
// How the plan's hooks sheet words a plan: its title, subtitle and note, and what a save stored.

#include <QString>

#include <cstdint>

namespace pindrel::plantext {

QString hooksTitle(const QString& planName);
QString hooksSubtitle(const QString& targetDatabase);
/// Why the scripts run on the writes' own connection, and that they go to the target as typed.
QString hooksInfo(const QString& targetDatabase);
QString hooksSaved(std::int64_t beforeStatements, std::int64_t afterStatements);

} // namespace pindrel::plantext
