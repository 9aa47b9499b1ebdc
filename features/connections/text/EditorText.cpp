/*
 * Chooses the connection editor's wording from a few plain values: whether a saved connection is
 * being edited, which step is current and whether the edit has been saved. The functions hold no
 * state, so the caller must pass the same values to the title, rail, panel and button texts for
 * them to agree. An edit has its own wording and ignores the step; creating walks through steps 0,
 * 1 and 2. The summary is read from the draft at the moment of the call and does not follow later
 * changes.
 */
#include "EditorText.h"

#include "design/kit/WizardStep.h"
#include "records/connections/EngineFamily.h"

#include <string_view>

namespace pindrel::connectiontext {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }
// Only a truly empty value becomes a dash; one made of spaces is shown as it is.
QString orDash(const std::string& value) { return value.empty() ? QStringLiteral("\u2014") : text(value); }

} // namespace

QString editorTitle(bool editing)
{
    return editing ? QStringLiteral("Edit Connection") : QStringLiteral("Create Connection");
}

QString editorSubtitle(bool editing)
{
    return editing ? QStringLiteral("Change how Pindrel reaches this server. Saving tests it with these details.")
                   : QStringLiteral("Add a database server so Pindrel can securely connect, validate, and use it in your syncs.");
}

// Turns to "Done" once the edit is stored, because by then there is nothing left to cancel.
QString headerButtonTitle(bool savedEdit) { return savedEdit ? QStringLiteral("Done") : QStringLiteral("Cancel"); }

QVariantList railSteps(bool editing, int step, bool savedEdit)
{
    using S = WizardStep::State;
    // Steps before the current one are complete and later ones upcoming: with step 1 the rail
    // reads complete, current, upcoming. A step of 3 would show all three as complete.
    const auto state = [step](int s) { return s < step ? S::complete : s == step ? S::current : S::upcoming; };
    // An edit does not look at `step`. Its first entry stays current even after saving, and only
    // the second changes, from upcoming to complete.
    if (editing)
        return toVariantList({WizardStep(QStringLiteral("Connection"), QStringLiteral("Basic details"), S::current),
                              WizardStep(QStringLiteral("Save"), QStringLiteral("Saved, then tested"),
                                         savedEdit ? S::complete : S::upcoming)});
    return toVariantList({WizardStep(QStringLiteral("Connection"), QStringLiteral("Basic details"), state(0)),
                          WizardStep(QStringLiteral("Validate"), QStringLiteral("Test connection"), state(1)),
                          WizardStep(QStringLiteral("Confirm"), QStringLiteral("Review and save"), state(2))});
}

QString engineWarning(const QString& declared)
{
    return QStringLiteral("This connection declares ") + declared
        + QStringLiteral(", which this version of Pindrel does not recognise. Choose the engine below before saving "
                         "\u2014 saving now would change what the connection is.");
}

QString passwordUnchanged() { return QStringLiteral("unchanged"); }

// Creating a connection has no stored password to keep, so the prompt is then empty.
QString passwordPrompt(bool editing)
{
    return editing ? QStringLiteral("Leave blank to keep the current password") : QString();
}

QString roundTrip(std::int64_t millis) { return QString::number(millis) + QStringLiteral(" ms"); }

// The added text starts with a space and a new sentence, so `engineMismatch` has to be a finished
// sentence with its own full stop.
QString mismatchWarning(const QString& engineMismatch)
{
    return engineMismatch + QStringLiteral(" You can continue, but check the engine is right.");
}

QVariantList summaryRows(const ConnectionDraft& draft)
{
    // The keys are how a reader of the list finds each value, so renaming one here means renaming
    // it wherever the maps are read.
    const auto row = [](QString label, QString value, QString symbol, bool mono) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), value},
                           {QStringLiteral("symbol"), symbol},
                           {QStringLiteral("monospaced"), mono}};
    };
    // The order here is the order of the list. Host, username and database show a dash when empty,
    // while the port is a number and is always written out, so 0 reads "0". Only the role row
    // carries a symbol.
    return {row(QStringLiteral("Role"), text(title(draft.role)), text(symbol(draft.role)), false),
            // An engine this version does not know reads as such, never as the one held meanwhile.
            row(QStringLiteral("Engine"),
                draft.unrecognisedEngine ? text(*draft.unrecognisedEngine) + QStringLiteral(" (not recognised)")
                                         : text(title(draft.engine)),
                {}, false),
            row(QStringLiteral("Host"), orDash(draft.host), {}, true),
            row(QStringLiteral("Port"), QString::number(draft.port), {}, true),
            row(QStringLiteral("Username"), orDash(draft.username), {}, true),
            row(QStringLiteral("Database"), orDash(draft.defaultDatabase), {}, true),
            row(QStringLiteral("TLS"), text(title(draft.tlsMode)), {}, false)};
}

// An edit is answered before the step is looked at. When creating, a step outside 0 to 2 gives a
// panel with both texts empty.
ActionPanel actionPanel(bool editing, int step)
{
    if (editing)
        return {QStringLiteral("Save and Test"),
                QStringLiteral("Pindrel saves these details and tests the server with them. A failed test is shown, "
                               "and the change is kept.")};
    switch (step) {
    case 0:
        return {QStringLiteral("Ready to Validate"), QStringLiteral("Pindrel will reach the server and verify these details.")};
    case 1:
        return {QStringLiteral("Validation complete"), QStringLiteral("Review what the server reported, then save.")};
    case 2:
        return {QStringLiteral("Ready to Save"),
                QStringLiteral("The connection will be stored with its credentials sealed.")};
    }
    return {};
}

// Step 0 only validates; any other step offers to save. Unlike the panel above, a step out of
// range therefore still gets a title.
QString primaryTitle(bool editing, int step)
{
    if (editing)
        return QStringLiteral("Save Changes");
    return step == 0 ? QStringLiteral("Validate Connection") : QStringLiteral("Save Connection");
}

// The two waits share one flag, so whatever is not validating reads as saving.
QString busyTitle(bool validating)
{
    return validating ? QStringLiteral("Validating\u2026") : QStringLiteral("Saving\u2026");
}

QStringList securityChecks()
{
    return {QStringLiteral("Stored in the Linux keyring"), QStringLiteral("Encrypted with AES-256-GCM"),
            QStringLiteral("Bound to this connection, not portable")};
}

QString securityNote()
{
    return QStringLiteral("A missing encryption key is a hard failure. Pindrel refuses to start rather than fall "
                          "back to plain text.");
}

QString savedUntested() { return QStringLiteral("Saved, but no test result came back. Check the connection from the list."); }

// Each of these three results opens with "Saved", because the change is kept whatever the test
// said.
QString savedMismatch() { return QStringLiteral("Saved. The server answered, but check the engine is right."); }

QString savedUnreachable()
{
    return QStringLiteral("Saved. The server could not be reached with these details; the list will show it as "
                          "unreachable until it is fixed.");
}

} // namespace pindrel::connectiontext
