#pragma once
// What the schema tools say: Re-discover's help, the question before either check drops unsaved edits, the
// export's save panel and why a schema file could not be written. Check Schemas' help is the page's.

#include <QString>

namespace pindrel::mappingtext {

/// Follows only whether the mapping is a saved plan.
QString rediscoverHelp(bool savedPlan);
/// `check` is Check Schemas, else Re-discover.
QString dropEditsTitle(bool check);
QString dropEditsMessage(bool check);
QString dropEditsAction(bool check);
/// The save panel's title for one side's schema.
QString exportTitle(bool source);

QString notALocalFile();
QString noFileChosen();
/// `path` as the user's system writes it.
QString couldNotWrite(const QString& path, const QString& reason);

} // namespace pindrel::mappingtext
