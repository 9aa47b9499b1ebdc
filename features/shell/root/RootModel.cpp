/*
 * Keeps the window's selection and derives the shown screen from it and the active project.
 * Selection changes and the project source's change signal both end in refreshScreen, which
 * compares the new choice with the shown one and either updates it in place or replaces it under a
 * new generation. Ids handed between screens wait in a hash keyed by target screen until that
 * screen is replaced. The banner choice, the support request and the reload on reconnecting stand
 * apart from that path.
 */
#include "features/shell/root/RootModel.h"

#include "client/support/SupportDiagnostics.h"
#include "client/support/SupportLinks.h"
#include "features/shell/root/SidebarTable.h"

#include <QDesktopServices>

namespace pindrel {

namespace {

std::optional<QString> textOf(const QVariant& v)
{
    // QML undefined arrives as an invalid variant and QML null as a null one; both mean no text.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

RootModel::RootModel(ProjectSource* projects, std::optional<QString> appVersion, UrlOpener openUrl, QObject* parent)
    : ScreenHost(parent),
      sections_(sidebarSections()),
      projects_(projects),
      appVersion_(std::move(appVersion)),
      openUrl_(openUrl ? std::move(openUrl) : UrlOpener([](const QUrl& url) { QDesktopServices::openUrl(url); }))
{
    // Set directly rather than through refreshScreen, so the first screen has generation 0 and no
    // signal is sent.
    shown_ = screenFor(selection_, activeProject());
    if (projects_)
        connect(projects_, &ProjectSource::changed, this, [this] {
            // Sent even if the screen stays the same, because projectsLoading has no other notify
            // signal.
            emit projectsChanged();
            refreshScreen();
        });
}

void RootModel::setSelection(const QString& id)
{
    if (id == selection_)
        return;
    selection_ = id;
    emit selectionChanged();
    refreshScreen();
}

void RootModel::setSearch(const QString& text)
{
    if (text == search_)
        return;
    search_ = text;
    emit searchChanged();
}

std::optional<QString> RootModel::activeProject() const
{
    // The QPointer clears itself when the source is destroyed, which then reads as no active
    // project.
    return projects_ ? projects_->activeID() : std::nullopt;
}

bool RootModel::projectsLoading() const
{
    return projects_ && projects_->loading();
}

std::optional<QString> RootModel::handedOver(const QString& screen) const
{
    const auto found = handedOver_.constFind(screen);
    return found == handedOver_.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

void RootModel::handOver(const QString& kind, const QString& id)
{
    const ScreenPage* page = pageOpeningRun(kind);
    if (!page)
        return;
    // Store the id before selecting: setSelection can emit screenChanged, and screenOpening looks
    // the id up at that moment. Without an active project the placeholder shows instead, and the
    // id waits under its own screen until a project appears.
    handedOver_.insert(page->screen, id);
    emit pendingChanged();
    setSelection(page->screen);
}

QUrl RootModel::screenPage() const
{
    const ScreenPage* page = pageFor(shown_.screen);
    return page ? page->address() : QUrl();
}

QStringList RootModel::screenInputs() const
{
    const ScreenPage* page = pageFor(shown_.screen);
    return page ? page->inputs : QStringList();
}

QVariant RootModel::screenOpening() const
{
    return value(handedOver(shown_.screen));
}

void RootModel::refreshScreen()
{
    const ScreenChoice next = screenFor(selection_, activeProject());
    // Project screens are keyed by their project; the others stay while only the project changes.
    const bool same = next.screen == shown_.screen
        && (!next.projectScoped || next.project == shown_.project);
    if (same) {
        // Preferences moving from "default" to project "p1" lands here: the project is updated and
        // announced, but the generation stays, so the screen is not rebuilt.
        if (next != shown_) {
            shown_ = next;
            emit screenChanged();
        }
        return;
    }
    // Uses the outgoing screen, so this must run before shown_ is overwritten. It also applies
    // when only the project changes, which keeps a run id of the old project from opening in the
    // new one.
    if (handedOver_.remove(shown_.screen) > 0)
        emit pendingChanged();
    shown_ = next;
    ++generation_;
    emit screenChanged();
}

QString RootModel::titleFor(const QString& id) const
{
    return pindrel::titleFor(sections_, id);
}

void RootModel::openSnapshot(const QString& runID)
{
    handOver(QStringLiteral("snapshot"), runID);
}

void RootModel::openRepair(const QString& runID)
{
    handOver(QStringLiteral("repair"), runID);
}

void RootModel::openRun(const QString& kind, const QString& runID, const QString& planID)
{
    // Change capture follows a plan, not one run.
    handOver(kind, kind == QLatin1String("cdc") ? planID : runID);
}

Banner RootModel::banner(bool unreachable, const QVariant& staleEngine, const QVariant& unattendedGap,
                         bool usingDevelopmentKeyStore) const
{
    return pickBanner(unreachable, textOf(staleEngine), textOf(unattendedGap), usingDevelopmentKeyStore);
}

QUrl RootModel::problemReport(const QString& problem, const QString& engineVersion) const
{
    const SupportDiagnostics diagnostics =
        SupportDiagnostics::current(titleFor(selection_).toStdString(), engineVersion.toStdString());
    return SupportLinks::newRequest(problem.toStdString(), diagnostics);
}

void RootModel::reportProblem(const QString& problem, const QString& engineVersion)
{
    openUrl_(problemReport(problem, engineVersion));
}

void RootModel::setEngineReachable(bool reachable)
{
    const std::optional<bool> before = reachable_;
    reachable_ = reachable;
    // For the values true, false, true, the first only records, the second passes here without
    // loading, and the third loads if no project is active.
    if (!before || *before == reachable)
        return;
    // activeProject() is also empty when there is no source, hence the separate pointer test.
    if (reachable && !activeProject() && projects_)
        projects_->load();
}

} // namespace pindrel
