/*
 * Words failed engine calls and the tray panel's lines. Failures go through the shared
 * errorMessageText with this page's own phrases for an engine that is down; the tray functions
 * each pick one of two texts by whether the item shows.
 */
#include "features/preferences/text/PreferencesText.h"

#include "client/core/DaemonError.h"

namespace pindrel::preferencestext {

QString failure(const std::exception_ptr& failure)
{
    EngineDownWording wording;
    wording.unreachable = "The engine is not answering. It may still be starting.";
    // Keeps its trailing space, because it is a prefix and the rest of the sentence follows.
    wording.timedOutPrefix = "The engine did not answer within ";
    return errorMessageText(failure, wording);
}

QString trayStatus(bool showing)
{
    return showing ? QStringLiteral("In the system tray") : QStringLiteral("Not showing");
}

QString trayLine(bool showing)
{
    return showing ? QStringLiteral("Reports on the engine while Pindrel is closed.")
                   : QStringLiteral("Nothing is reporting on the engine while Pindrel is closed.");
}

QString trayHelp(bool showing)
{
    // The second text quotes the label of PreferencesWords::showInTray, so the two have to change
    // together.
    return showing ? QStringLiteral("Shows whether the engine is running, what it is working on, and when the next "
                                    "schedule is due.")
                   : QStringLiteral("Choosing Hide this icon from the system tray item's own menu leaves it stopped; "
                                    "Show in system tray starts it again.");
}

QString trayBack() { return QStringLiteral("The system tray item is back."); }

} // namespace pindrel::preferencestext
