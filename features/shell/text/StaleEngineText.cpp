/*
 * Builds the sentences shown when the window and the engine come from different builds, pasting in
 * the caller's version strings exactly as given, with no check for an empty one.
 */
#include "features/shell/text/StaleEngineText.h"

namespace pindrel::shelltext {

std::string replacedApplication(std::string_view running)
{
    std::string text = "Pindrel was replaced while it was open. The engine is already running ";
    text += running;
    text += ", which is the new one; this window is still the old one. Restart Pindrel to catch up.";
    return text;
}

std::string mismatch(std::string_view running, std::string_view shipped, bool loginAgent)
{
    std::string text = "The engine answering is ";
    text += running;
    text += ", and this build of Pindrel ships ";
    text += shipped;
    text += ". ";
    // Only the advice differs: under the login agent the text rules out reopening Pindrel and asks
    // for an engine restart, while otherwise quitting and opening it again is the way to the
    // shipped engine.
    if (loginAgent) {
        text += "It runs at login and keeps running on its own, so reopening Pindrel will not replace it. "
                "Restart the engine to pick up ";
        text += shipped;
        text += ".";
    } else {
        text += "An engine already running is adopted rather than replaced, so it survived the rebuild. Quit "
                "Pindrel and open it again to start the one this build shipped with.";
    }
    text += " Until then, anything added since ";
    text += running;
    text += " is missing.";
    return text;
}

} // namespace pindrel::shelltext
