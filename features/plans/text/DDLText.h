#pragma once
// How the DDL comparison words its state: the subtitle, the dialect note, a table's pill, the detail pane's
// empty line, the cosmetic count and the two sides' titles.

#include "features/plans/ddl/DDLRequest.h"
#include "records/ddl/DDLReport.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pindrel::plantext {

QString ddlSubtitle(const DDLRequest& request);
/// Shown with a report when the engines diverge.
std::optional<QString> dialectNote(const DDLRequest& request);

struct DDLPill {
    QString title;
    int role = 0; // a StatusRole
};
DDLPill statusPill(const DDLComparison& comparison);

/// The detail pane with no table shown: every table is hidden as identical, or none is selected yet.
QString noneShownText(bool allHidden);
/// Empty below one.
QString cosmeticText(std::int64_t cosmetic);
QString sideTitle(bool source);

} // namespace pindrel::plantext
