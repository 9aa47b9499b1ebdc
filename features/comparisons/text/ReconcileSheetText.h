#pragma once
// How the reconcile sheet words its state: the title and panels for writing or for a script, the figures and
// effect of what would be written, the owner check's reason and refusals, and the footer.

#include "records/json/Timestamp.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace pindrel::comparetext {

QString sheetTitle(bool writingScript, const QString& targetDatabase);
QString sheetSubtitle(bool writingScript, const QString& sourceDatabase);
QString scriptNote(const QString& targetDatabase);
QString blastTitle(bool writingScript);
QString blastSubtitle(bool writingScript, const QString& targetDatabase);
/// Maps {value, label}: tables, rows inserted, overwritten and removed.
QVariantList sheetMetrics(qsizetype tables, std::int64_t inserts, std::int64_t updates, std::int64_t deletes);
/// What the writes do to the target's rows; `deletes` counts only with `allowDeletes`.
QString effect(std::int64_t updates, bool allowDeletes, std::int64_t deletes);
QString hooksSubtitle(bool writingScript, const QString& targetDatabase);
QString extrasSubtitle(std::int64_t extraRows, std::int64_t tables);
QString everythingSubtitle(qsizetype candidates);
/// Where the figures come from; `completedAt` is the comparison's end when it has one.
QString freshness(std::optional<Timestamp> completedAt, Timestamp now);
/// Empty when nothing needs saying.
QString footerNote(bool writingScript, bool allowDeletes, bool nothingSelected);

// The start.
/// The owner check's reason: lower case, no closing full stop.
QString presenceReason(std::int64_t writes, bool allowDeletes, std::int64_t deletes, qsizetype tables,
                       const QString& targetDatabase);
QString noOwnerCheck();
QString notConfirmed();
/// The owner check could not be asked; `reason` says why.
QString identityUnavailable(const QString& reason);

} // namespace pindrel::comparetext
