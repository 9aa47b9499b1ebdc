/*
 * Words the help, confirmations and export messages of the schema tools, choosing between fixed
 * texts by a flag. A confirmation takes its title, message and action from three functions, which
 * must all get the same `check` value, or it would ask about one tool and name the other.
 */
#include "features/mapping/text/SchemaToolsText.h"

namespace pindrel::mappingtext {

QString rediscoverHelp(bool savedPlan)
{
    if (!savedPlan)
        return QStringLiteral("Save the mapping as a plan first. Re-discover folds schema changes into a saved plan.");
    return QStringLiteral("Read both schemas again and fold in anything new. Existing pairings, filters and "
                          "expressions are kept.");
}

QString dropEditsTitle(bool check)
{
    return check ? QStringLiteral("Check the schemas and drop your edits?") : QStringLiteral("Re-discover and drop your edits?");
}

// The `check` wording is also held in MappingWords::checkConfirmMessage; change both together.
QString dropEditsMessage(bool check)
{
    if (check)
        return QStringLiteral("This plan has edits that are not saved. Checking the schemas shows the plan as it "
                              "was saved, so those edits are lost. Save the changes first to keep them.");
    return QStringLiteral("This plan has edits that are not saved. Re-discovering folds schema changes into the "
                          "plan as it was saved, so those edits are lost. Save the changes first to keep them.");
}

QString dropEditsAction(bool check) { return check ? QStringLiteral("Check Schemas") : QStringLiteral("Re-discover"); }

QString exportTitle(bool source)
{
    return source ? QStringLiteral("Save the source schema") : QStringLiteral("Save the target schema");
}

QString notALocalFile() { return QStringLiteral("Choose a file on this computer."); }

QString noFileChosen() { return QStringLiteral("No file was chosen."); }

QString couldNotWrite(const QString& path, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside the path stays as it is instead of being
    // replaced by the reason.
    return QStringLiteral("Could not write %1: %2").arg(path, reason);
}

} // namespace pindrel::mappingtext
