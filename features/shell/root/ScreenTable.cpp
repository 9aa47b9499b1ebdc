/*
 * Holds the table of screens and the lookups over it. screenFor finds the row for a selection and
 * lets its scope decide which project applies, or which placeholder stands in. The other lookups
 * scan the same table by screen id or by run kind and return pointers into it, so a new row is
 * picked up by all of them.
 */
#include "features/shell/root/ScreenTable.h"

namespace pindrel {

ScreenChoice screenFor(const QString& selection, const std::optional<QString>& activeProject)
{
    const ScreenPage* page = pageFor(selection);
    // Both scopes that can do without an active project are settled before the check for one;
    // otherwise the projects screen would turn into the placeholder.
    if (page && page->scope == ScreenScope::application)
        return {selection, std::nullopt, false};
    if (page && page->scope == ScreenScope::anyProject)
        return {selection, activeProject.value_or(QString::fromLatin1(defaultProject)), false};
    if (!activeProject)
        return {QStringLiteral("noProject"), std::nullopt, false};
    // Only active-project rows are left here: "plans" with project "p1" gives that screen, scoped
    // to "p1".
    if (page)
        return {selection, activeProject, true};
    return {QStringLiteral("notBuiltYet"), activeProject, true};
}

QUrl ScreenPage::address() const
{
    // Module "Overview" and page "OverviewPage.qml" give "qrc:/Pindrel/Overview/OverviewPage.qml".
    return QUrl(QStringLiteral("qrc:/Pindrel/") + module + QLatin1Char('/') + page);
}

const QList<ScreenPage>& screenPages()
{
    const auto text = [](const char* latin1) { return QString::fromLatin1(latin1); };
    const QStringList run{text("engine"), text("project"), text("host"), text("opening")};
    const QStringList plain{text("engine"), text("project")};
    using enum ScreenScope;
    // Built once and kept for the program's life, which is what keeps the row pointers returned by
    // the lookups valid.
    static const QList<ScreenPage> pages{
        {text("overview"), text("Overview"), text("OverviewPage.qml"), run, activeProject, {}},
        {text("connections"), text("Connections"), text("ConnectionsListView.qml"), plain, activeProject, {}},
        {text("plans"), text("Plans"), text("PlansScreen.qml"), plain, activeProject, {}},
        {text("schedules"), text("Schedules"), text("SchedulesPage.qml"), run, activeProject, {}},
        {text("compare"), text("Comparisons"), text("ComparisonsPage.qml"), run, activeProject, text("compare")},
        {text("reconciliations"), text("Reconciliations"), text("ReconciliationsPage.qml"), run, activeProject,
         text("repair")},
        {text("snapshots"), text("Snapshots"), text("SnapshotsPage.qml"), run, activeProject, text("snapshot")},
        {text("cdc"), text("ChangeCapture"), text("ChangeCapturePage.qml"), run, activeProject, text("cdc")},
        {text("projects"), text("Projects"), text("ProjectsView.qml"), {text("store")}, application, {}},
        {text("notifications"), text("Notifications"), text("NotificationsPage.qml"), run, activeProject, {}},
        {text("preferences"), text("Preferences"), text("PreferencesPage.qml"),
         {text("engine"), text("project"), text("host"), text("monitor")}, anyProject, {}},
        {text("appearance"), text("Shell"), text("AppearanceSettingsView.qml"), {text("selection")}, application, {}},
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

const ScreenPage* pageOpeningRun(const QString& kind)
{
    // Rows that open no run hold an empty kind, so without the empty test an empty kind would
    // match the first of them, the overview.
    for (const ScreenPage& page : screenPages())
        if (!kind.isEmpty() && page.opensRun == kind)
            return &page;
    return nullptr;
}

} // namespace pindrel
