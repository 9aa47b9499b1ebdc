#pragma once
// How the schedule wizard words its state: the frame (titles, rail, footer), the plan menu's first item, the
// cadence's month-day note, the review's values and the refusals of a save the owner did not approve.

#include <QString>
#include <QVariantList>

#include <string>

namespace pindrel::scheduletext {

// The frame.
QString wizardTitle(bool editing);
QString wizardSubtitle(bool editing);
/// WizardStep values, `current` from 0.
QVariantList railSteps(int current);
QString stepText(int current);
QString finalLabel(bool editing);
QString reviewSubtitle(bool editing);

// The steps.
/// The plan menu's first item, which names no plan.
QString pickPlan();
/// Empty for a day every month has.
QString monthDayNote(int monthDay);
/// The review's "If missed" value for the engine's on-missed key.
QString reviewMissed(const std::string& onMissed);
QString yesNo(bool yes);

// The save.
/// Why, when this computer has no owner check at all.
QString noOwnerCheck();
QString notConfirmed();
/// The owner check could not be asked; `reason` says why.
QString identityUnavailable(const QString& reason);

} // namespace pindrel::scheduletext
