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

QUrl ScreenPage::address() const
{
    return QUrl(QStringLiteral("qrc:/Pindrel/") + module + QLatin1Char('/') + page);
}

const QList<ScreenPage>& screenPages()
{
    const QStringList run{QStringLiteral("engine"), QStringLiteral("project"), QStringLiteral("host"),
                          QStringLiteral("opening")};
    static const QList<ScreenPage> pages{
        {QStringLiteral("overview"), QStringLiteral("Overview"), QStringLiteral("OverviewPage.qml"), run},
        {QStringLiteral("connections"), QStringLiteral("Connections"), QStringLiteral("ConnectionsListView.qml"),
         {QStringLiteral("engine"), QStringLiteral("project")}},
        {QStringLiteral("plans"), QStringLiteral("Plans"), QStringLiteral("PlansScreen.qml"),
         {QStringLiteral("engine"), QStringLiteral("project")}},
        {QStringLiteral("schedules"), QStringLiteral("Schedules"), QStringLiteral("SchedulesPage.qml"), run},
        {QStringLiteral("compare"), QStringLiteral("Comparisons"), QStringLiteral("ComparisonsPage.qml"), run},
        {QStringLiteral("reconciliations"), QStringLiteral("Reconciliations"),
         QStringLiteral("ReconciliationsPage.qml"), run},
        {QStringLiteral("snapshots"), QStringLiteral("Snapshots"), QStringLiteral("SnapshotsPage.qml"), run},
        {QStringLiteral("cdc"), QStringLiteral("ChangeCapture"), QStringLiteral("ChangeCapturePage.qml"), run},
        {QStringLiteral("projects"), QStringLiteral("Projects"), QStringLiteral("ProjectsView.qml"),
         {QStringLiteral("store")}},
        {QStringLiteral("notifications"), QStringLiteral("Notifications"), QStringLiteral("NotificationsPage.qml"),
         run},
        {QStringLiteral("preferences"), QStringLiteral("Preferences"), QStringLiteral("PreferencesPage.qml"),
         {QStringLiteral("engine"), QStringLiteral("project"), QStringLiteral("host"), QStringLiteral("monitor")}},
        {QStringLiteral("appearance"), QStringLiteral("Shell"), QStringLiteral("AppearanceSettingsView.qml"),
         {QStringLiteral("selection")}},
    };
    return pages;
}

const ScreenPage* pageFor(const QString& screen)
{
    for (const ScreenPage& page : screenPages())
        if (page.screen == screen)
            return &page;
    return nullptr;
}

bool opensHandedOverRun(const QString& screen)
{
    return screen == QLatin1String("snapshots") || screen == QLatin1String("cdc") || screen == QLatin1String("compare")
        || screen == QLatin1String("reconciliations");
}

} // namespace pindrel
