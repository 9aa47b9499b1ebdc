/*
 * Picks one of a few fixed texts from the flags or step a view passes in; no method here keeps
 * state, so the same arguments give the same words.
 */
#include "features/comparisons/text/ComparisonsWords.h"

namespace pindrel {

QString ComparisonsWords::historyPlaceholder(bool loading, bool runsLoaded)
{
    if (loading)
        return QStringLiteral("Loading\u2026");
    // An unread history gives an empty string instead of claiming nothing was compared: (false,
    // false) is blank, (false, true) is the sentence.
    return runsLoaded ? QStringLiteral("Nothing has been compared in this project yet.") : QString();
}

QString ComparisonsWords::rowActionHelp(bool canStop)
{
    return canStop ? QStringLiteral("Stop this comparison") : QStringLiteral("Delete this comparison from the history");
}

QString ComparisonsWords::exportDismiss(bool written)
{
    return written ? QStringLiteral("Done") : QStringLiteral("Cancel");
}

QString ComparisonsWords::proceed(int step)
{
    return step == 0 ? QStringLiteral("Continue") : QStringLiteral("Start Comparison");
}

QString ComparisonsWords::includeHelp(bool included)
{
    return included ? QStringLiteral("This row will be written to the target.")
                    : QStringLiteral("This row will be left exactly as it is.");
}

QString ComparisonsWords::rowsOf(const QString& table) { return QStringLiteral("Rows of ") + table; }

} // namespace pindrel
