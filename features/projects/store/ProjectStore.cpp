/*
 * Keeps the project list and the active id in step with the engine. Each operation runs an engine
 * call through jobs_ and handles its outcome in a callback; accepted changes end in load, which
 * replaces the list, lets resolveActive settle the active project and opens it if it is new.
 * Failures go through fail into error_. The private setters emit only on a real change, so a
 * reload that brings nothing new does not disturb listeners.
 */
#include "features/projects/store/ProjectStore.h"

#include "client/core/DaemonError.h"
#include "client/projects/ProjectRoutes.h"
#include "features/runs/engine/AssignNotifying.h"

#include <algorithm>
#include <utility>

namespace pindrel {

namespace {

// Project records hold std::string and the Qt side QString; these overloads convert between them.
std::string text(const QString& value) { return value.toStdString(); }
QString text(const std::string& value) { return QString::fromStdString(value); }

} // namespace

ProjectStore::ProjectStore(DaemonClient client, std::shared_ptr<QSettings> settings, QObject* parent)
    : QObject(parent)
    , client_(std::move(client))
    , settings_(settings ? std::move(settings) : std::make_shared<QSettings>())
{
}

ProjectStore::~ProjectStore() = default;

std::optional<DaemonProject> ProjectStore::active() const
{
    if (!activeID_)
        return std::nullopt;
    const std::string id = text(*activeID_);
    const auto found = std::find_if(projects_.begin(), projects_.end(), [&](const auto& p) { return p.id == id; });
    return found == projects_.end() ? std::nullopt : std::optional<DaemonProject>(*found);
}

std::vector<DaemonProject> ProjectStore::selectable() const
{
    std::vector<DaemonProject> out;
    std::copy_if(projects_.begin(), projects_.end(), std::back_inserter(out), [](const auto& p) { return !p.isArchived(); });
    return out;
}

bool ProjectStore::isSelectable(const QString& id) const
{
    const std::string wanted = text(id);
    return std::any_of(projects_.begin(), projects_.end(), [&](const auto& p) { return !p.isArchived() && p.id == wanted; });
}

void ProjectStore::load(Then done)
{
    // A second load does not wait for the first; the last to finish decides the list.
    setLoading(true);
    // The job gets its own copy of the client, so it does not touch the store from another thread.
    // The qualified name is needed because the member projects() hides the free function.
    jobs_.run([client = client_](std::stop_token stop) { return pindrel::projects(client, stop); },
              [this, done = std::move(done)](Outcome<std::vector<DaemonProject>> outcome) mutable {
                  // Shared by all three ways out of a load. Loading goes off before the signal and
                  // the callback, so both see a finished store.
                  auto finish = [this, done = std::move(done)] {
                      setLoading(false);
                      emit loadFinished();
                      if (done)
                          done();
                  };
                  // A failed load keeps the previous list and active project and still calls done,
                  // so callers that wait on it go on.
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      finish();
                      return;
                  }
                  // Listeners of projectsChanged can still see the old active id here, even one no
                  // longer listed, because it is resolved afterwards.
                  setProjects(std::move(outcome.value()));
                  setError(std::nullopt);
                  // Only a different active project is opened: if a is gone and b takes over, b is
                  // opened, while an unchanged a is not. After select the id is already set, so
                  // its reload does not open the project a second time.
                  const auto before = activeID_;
                  resolveActive();
                  if (activeID_ && activeID_ != before)
                      open(*activeID_, std::move(finish));
                  else
                      finish();
              });
}

// Tries in turn the current project, the remembered one, the latest opened and the first in the
// list, skipping archived ones throughout.
void ProjectStore::resolveActive()
{
    if (activeID_ && isSelectable(*activeID_))
        return;
    const QVariant stored = settings_->value(QString::fromLatin1(kDefaultsKey));
    if (stored.typeId() == QMetaType::QString && isSelectable(stored.toString())) {
        setActiveID(stored.toString());
        return;
    }
    // With A never opened, B opened at 10, and C and D both at 20, latest ends at C and first at
    // A, so C is chosen. If none has a time, A is.
    const DaemonProject* latest = nullptr;
    const DaemonProject* first = nullptr;
    for (const auto& p : projects_) {
        if (p.isArchived())
            continue;
        if (!first)
            first = &p;
        // Only a strictly later time replaces the best so far: equal times go to the earlier project.
        if (p.lastOpenedAt && (!latest || *p.lastOpenedAt > *latest->lastOpenedAt))
            latest = &p;
    }
    const DaemonProject* chosen = latest ? latest : first;
    setActiveID(chosen ? std::optional<QString>(text(chosen->id)) : std::nullopt);
    // With nothing to select, the setting keeps its old id, so that project becomes active again
    // once a load lists it as not archived.
    if (activeID_)
        settings_->setValue(QString::fromLatin1(kDefaultsKey), *activeID_);
}

// The callback runs after success and failure alike, so a load or select that waits on the open
// still finishes.
void ProjectStore::open(const QString& id, Then then)
{
    // The engine's answer is of no interest: a failed open leaves the project active here.
    jobs_.run([client = client_, id = text(id)](std::stop_token stop) { openProject(client, id, stop); },
              [then = std::move(then)](Outcome<Done>) {
                  if (then)
                      then();
              });
}

void ProjectStore::select(const QString& id, Then done)
{
    auto finish = [this, done = std::move(done)] {
        emit selectFinished();
        if (done)
            done();
    };
    // Here done runs before select returns, with no engine call; on the other path it runs later.
    if (activeID_ == id) {
        finish();
        return;
    }
    // The choice shows and is remembered before the engine answers. The reload waits for the open
    // to end, and it replaces the id if the new list has no such selectable project.
    setActiveID(id);
    settings_->setValue(QString::fromLatin1(kDefaultsKey), id);
    open(id, [this, finish = std::move(finish)]() mutable { load(std::move(finish)); });
}

// Common path of rename, setArchived and remove: the work runs, then accepted, then the reload,
// and done is answered last.
template <class Work>
void ProjectStore::change(Work work, Answer done, void (ProjectStore::*finished)(bool), std::function<void()> accepted)
{
    jobs_.run(std::move(work), [this, done = std::move(done), finished, accepted = std::move(accepted)](auto outcome) {
        if (!outcome.ok()) {
            // The error is set before the signal and the answer, because a listener such as the
            // name sheet reads it when told of the failure.
            fail(outcome.error());
            emit(this->*finished)(false);
            if (done)
                done(false);
            return;
        }
        // Runs before the reload, so an archived or deleted active project is given up even if
        // that reload fails.
        if (accepted)
            accepted();
        reloadAfterChange(done, finished);
    });
}

void ProjectStore::reloadAfterChange(Answer done, void (ProjectStore::*finished)(bool))
{
    // Cleared before the load rather than after it, which would wipe the load's own failure. The
    // answer is true even then, as the engine accepted the change.
    setError(std::nullopt);
    load([this, done = std::move(done), finished] {
        emit(this->*finished)(true);
        if (done)
            done(true);
    });
}

// Does not use change, because it needs the new project's id from the outcome to select it.
void ProjectStore::create(const QString& name, Answer done)
{
    jobs_.run([client = client_, name = text(name)](std::stop_token stop) { return createProject(client, name, stop); },
              [this, done = std::move(done)](Outcome<DaemonProject> outcome) mutable {
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      emit createFinished(false);
                      if (done)
                          done(false);
                      return;
                  }
                  setError(std::nullopt);
                  const QString id = text(outcome.value().id);
                  // With a active and p created, the load keeps a, then select switches to p,
                  // opens it and loads again. If p is the only project, the load itself makes it
                  // active and opens it, and select finishes at once.
                  load([this, id, done = std::move(done)]() mutable {
                      select(id, [this, done = std::move(done)] {
                          emit createFinished(true);
                          if (done)
                              done(true);
                      });
                  });
              });
}

void ProjectStore::rename(const QString& id, const QString& name, Answer done)
{
    change([client = client_, id = text(id), name = text(name)](std::stop_token stop) {
        return renameProject(client, id, name, stop);
    },
           std::move(done), &ProjectStore::renameFinished);
}

void ProjectStore::setArchived(const QString& id, bool archived, Answer done)
{
    change([client = client_, id = text(id), archived](std::stop_token stop) {
        return setProjectArchived(client, id, archived, stop);
    },
           std::move(done), &ProjectStore::setArchivedFinished, [this, id, archived] {
               // The stored default keeps the old id; the reload picks and opens another project.
               if (archived && activeID_ == id)
                   setActiveID(std::nullopt);
           });
}

// The setting may still name the deleted project; resolveActive passes over a remembered id that
// is not in the list.
void ProjectStore::remove(const QString& id, Answer done)
{
    change([client = client_, id = text(id)](std::stop_token stop) { pindrel::deleteProject(client, id, stop); }, std::move(done),
           &ProjectStore::removeFinished, [this, id] {
               if (activeID_ == id)
                   setActiveID(std::nullopt);
           });
}

void ProjectStore::fail(const std::exception_ptr& error) { setError(errorMessageText(error)); }

void ProjectStore::setProjects(std::vector<DaemonProject> projects)
{
    if (projects == projects_)
        return;
    projects_ = std::move(projects);
    emit projectsChanged();
}

void ProjectStore::setLoading(bool on)
{
    assignNotifying(this, loading_, on, &ProjectStore::loadingChanged);
}

void ProjectStore::setError(std::optional<QString> text)
{
    assignNotifying(this, error_, std::move(text), &ProjectStore::errorChanged);
}

void ProjectStore::setActiveID(std::optional<QString> id)
{
    if (id == activeID_)
        return;
    // Assigned before the signal, since listeners such as ProjectRows read the id back from the
    // store.
    activeID_ = std::move(id);
    emit activeIDChanged();
}

// An empty QVariant is what QML sees as undefined.
QVariant ProjectStore::errorValue() const { return error_ ? QVariant(*error_) : QVariant(); }
QVariant ProjectStore::activeIDValue() const { return activeID_ ? QVariant(*activeID_) : QVariant(); }

} // namespace pindrel
