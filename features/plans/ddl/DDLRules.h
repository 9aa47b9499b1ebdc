#pragma once
// The DDL comparison's rules, reachable by tests without a view. Its texts are in DDLText.

#include "features/plans/ddl/DDLRequest.h"
#include "records/ddl/DDLReport.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The engines' families word definitions differently (Percona counts as MySQL).
bool enginesDiverge(const DDLRequest& request);
/// The tables the list shows: the engine's order, identical ones left out when asked, then the
/// case-insensitive containment search (never trimmed).
std::vector<const DDLComparison*> filteredTables(const DDLReport* report, const QString& search, bool hideIdentical);
/// The first table of the whole report with exactly this name.
const DDLComparison* selectedTable(const DDLReport* report, const std::optional<QString>& name);

/// "shop-source.sql".
QString ddlScriptFileName(const std::string& database, const QString& label);

} // namespace pindrel
