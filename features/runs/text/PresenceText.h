#pragma once
// What the owner check's password dialog says: the prompt for the action it is asked to allow, a refused
// password, and why it cannot ask at all.

#include <QString>

namespace pindrel::runtext {

/// `reason` is lower case without a closing full stop: "apply 3 destructive changes to users on shop".
QString presencePrompt(const QString& reason);
QString passwordRefused();
/// Without a user to ask about, or when the password service could not be reached.
QString cannotConfirmIdentity();

} // namespace pindrel::runtext
