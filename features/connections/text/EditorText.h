#pragma once
// How the connection editor words its state: the sheet's title and rail, the engine and probe warnings, the
// summary, the action panel and footer, and what a saved edit's test said.

#include "records/connections/ConnectionDraft.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

namespace pindrel::connectiontext {

QString editorTitle(bool editing);
QString editorSubtitle(bool editing);
QString headerButtonTitle(bool savedEdit);
/// WizardStep values: the edit sheet's two steps, or the create sheet's three with `step` current.
QVariantList railSteps(bool editing, int step, bool savedEdit);

/// The draft names an engine this version does not know.
QString engineWarning(const QString& declared);
/// The password field's hint while an edit keeps the stored password.
QString passwordUnchanged();
QString passwordPrompt(bool editing);

QString roundTrip(std::int64_t millis);
QString mismatchWarning(const QString& engineMismatch);
/// Maps {label, value, symbol, monospaced}: role, engine, host, port, user, database and TLS.
QVariantList summaryRows(const ConnectionDraft& draft);

// The action panel and the footer; `step` is 0 for details, 1 for validate, 2 for confirm.
struct ActionPanel {
    QString title;
    QString line;
};
ActionPanel actionPanel(bool editing, int step);
QString primaryTitle(bool editing, int step);
QString busyTitle(bool validating);
QStringList securityChecks();
QString securityNote();

// A saved edit whose test did not come back clean.
QString savedUntested();
QString savedMismatch();
QString savedUnreachable();

} // namespace pindrel::connectiontext
