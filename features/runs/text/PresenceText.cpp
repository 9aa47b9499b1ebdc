/*
 * Holds the fixed English wording of the password dialog; presencePrompt sets the caller's reason
 * into the middle of its sentence, which is why that reason must be a bare verb phrase.
 */
#include "features/runs/text/PresenceText.h"

namespace pindrel::runtext {

QString presencePrompt(const QString& reason)
{
    return QStringLiteral("Pindrel is trying to %1. Enter your password to allow this.").arg(reason);
}

QString passwordRefused() { return QStringLiteral("That password was not accepted. Try again."); }

QString cannotConfirmIdentity() { return QStringLiteral("This computer cannot confirm your identity."); }

} // namespace pindrel::runtext
