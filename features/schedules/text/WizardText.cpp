/*
 * Words the wizard's frame, its notes and its refused saves from a few plain values, without
 * seeing the draft or the wizard. Most functions choose between a text for a new schedule and one
 * for an edit. Step numbers come in counted from 0, and railSteps() and stepText() both take it
 * that there are four steps.
 */
#include "features/schedules/text/WizardText.h"

#include "design/kit/WizardStep.h"

#include <array>
#include <utility>
#include <vector>

namespace pindrel::scheduletext {

QString wizardTitle(bool editing)
{
    return editing ? QStringLiteral("Edit schedule") : QStringLiteral("New schedule");
}

QString wizardSubtitle(bool editing)
{
    return editing ? QStringLiteral("Changes take effect from the next run") : QStringLiteral("Recurring comparison automation");
}

QVariantList railSteps(int current)
{
    // The count of four is also in the loop below, in stepText() and in the wizard's last step
    // number, 3. The texts are read as Latin-1, so they must stay within it.
    static const std::array<std::pair<const char*, const char*>, 4> texts{
        {{"Plan", "Choose plan"}, {"Cadence", "Set schedule"}, {"Behaviour", "Define actions"}, {"Review", "Confirm and save"}}};
    std::vector<WizardStep> steps;
    for (int i = 0; i < 4; ++i) {
        // For step 2 the rail reads complete, complete, current, upcoming.
        const auto state = i < current ? WizardStep::State::complete
            : i == current             ? WizardStep::State::current
                                       : WizardStep::State::upcoming;
        steps.emplace_back(QString::fromLatin1(texts[static_cast<std::size_t>(i)].first),
                           QString::fromLatin1(texts[static_cast<std::size_t>(i)].second), state);
    }
    return toVariantList(steps);
}

QString stepText(int current)
{
    return QStringLiteral("Step ") + QString::number(current + 1) + QStringLiteral(" of 4");
}

QString finalLabel(bool editing)
{
    return editing ? QStringLiteral("Save changes") : QStringLiteral("Create schedule");
}

QString reviewSubtitle(bool editing)
{
    return editing ? QStringLiteral("Confirm the changes") : QStringLiteral("Confirm and create");
}

QString pickPlan() { return QStringLiteral("Pick the plan to compare"); }

QString monthDayNote(int monthDay)
{
    // February has at least 28 days, so only 29, 30 and 31 can be missing from a month.
    if (monthDay <= 28)
        return {};
    return QStringLiteral("Months shorter than day ") + QString::number(monthDay)
        + QStringLiteral(" run on their last day, so this never skips a month.");
}

QString reviewMissed(const std::string& onMissed)
{
    // Any key other than "once" is shown as skipped.
    return onMissed == "once" ? QStringLiteral("Run once on waking") : QStringLiteral("Skipped");
}

QString yesNo(bool yes) { return yes ? QStringLiteral("Yes") : QStringLiteral("No"); }

QString noOwnerCheck() { return QStringLiteral("This computer cannot confirm your identity. Nothing was saved."); }

QString notConfirmed() { return QStringLiteral("Confirmation was cancelled. Nothing was saved."); }

// The reason has to be a full sentence with its own full stop, because another sentence follows
// it.
QString identityUnavailable(const QString& reason) { return reason + QStringLiteral(" Nothing was saved."); }

} // namespace pindrel::scheduletext
