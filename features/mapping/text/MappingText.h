#pragma once
// What the mapping model says when it cannot read the schemas, or a table it looks for is not there.

#include <QString>

namespace pindrel::mappingtext {

/// Discovery failed and the engine gave no reason.
QString schemasUnreadable();
QString targetTablesUnreadable(const QString& reason);
QString targetTablesNotReadYet();
/// A re-read of one table found it gone from the source.
QString tableGoneFromSource(const QString& table);

} // namespace pindrel::mappingtext
