/*
 * Builds wizard steps, each with a fresh random id, words their position and state, and packs them
 * into a list for QML.
 */
#include "design/kit/WizardStep.h"

namespace pindrel {

WizardStep::WizardStep(QString title_, QString subtitle_, State state_)
    : id(QUuid::createUuid()), title(std::move(title_)), subtitle(std::move(subtitle_)), state(state_)
{
}

QString WizardStep::markerText(int number) const { return QString::number(number); }

QString WizardStep::accessibilityLabel(int number) const
{
    switch (state) {
    case State::complete: return QStringLiteral("Step %1, complete").arg(number);
    case State::current: return QStringLiteral("Step %1, current").arg(number);
    case State::upcoming: return QStringLiteral("Step %1, not started").arg(number);
    }
    // Reached only if the state holds a value outside the enum.
    return {};
}

// Keeps the order and wraps copies, so later changes to `steps` do not reach the list.
QVariantList toVariantList(const std::vector<WizardStep>& steps)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(steps.size()));
    for (const WizardStep& step : steps)
        list.append(QVariant::fromValue(step));
    return list;
}

} // namespace pindrel
