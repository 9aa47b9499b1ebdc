#include "features/shell/root/ScreenTable.h"

#include <QStringList>

namespace pindrel {

ScreenChoice screenFor(const QString& selection, const std::optional<QString>& activeProject)
{
    if (selection == QLatin1String("projects"))
        return {selection, std::nullopt, false};
    if (selection == QLatin1String("appearance"))
        return {selection, std::nullopt, false};
    if (selection == QLatin1String("preferences"))
        return {selection, activeProject.value_or(QString::fromLatin1(defaultProject)), false};
    if (!activeProject)
        return {QStringLiteral("noProject"), std::nullopt, false};
    static const QStringList projectScreens{
        QStringLiteral("overview"),      QStringLiteral("connections"), QStringLiteral("plans"),
        QStringLiteral("snapshots"),     QStringLiteral("cdc"),         QStringLiteral("compare"),
        QStringLiteral("schedules"),     QStringLiteral("notifications"), QStringLiteral("reconciliations")};
    if (projectScreens.contains(selection))
        return {selection, activeProject, true};
    return {QStringLiteral("notBuiltYet"), activeProject, true};
}

bool opensHandedOverRun(const QString& screen)
{
    return screen == QLatin1String("snapshots") || screen == QLatin1String("cdc") || screen == QLatin1String("compare")
        || screen == QLatin1String("reconciliations");
}

} // namespace pindrel
