/*
 * Runs one naming attempt at a time for both creating and renaming, which differ only in their
 * texts, the starting name and the action given to the constructor. submit trims the name, turns
 * busy on and calls the action; the answer turns busy off and then either emits done or sets the
 * failure text. canSubmit is computed from the name and busy_, so both setters check whether it
 * changed.
 */
#include "features/projects/sheet/ProjectNameSheet.h"

#include "features/projects/text/ProjectsWords.h"
#include "features/runs/engine/AssignNotifying.h"
#include "features/runs/text/TrimmedSpaces.h"

namespace pindrel {

ProjectNameSheet::ProjectNameSheet(ProjectStore* store, Action action, QString title, QString subtitle,
                                   QString confirmTitle, QString fallbackFailure, QObject* parent)
    : QObject(parent),
      store_(store),
      action_(std::move(action)),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      confirmTitle_(std::move(confirmTitle)),
      fallbackFailure_(std::move(fallbackFailure))
{
}

ProjectNameSheet* ProjectNameSheet::forCreate(ProjectStore* store, QObject* parent)
{
    // The action may run after the store is gone. It then answers false itself, since without an
    // answer the sheet would stay busy.
    QPointer<ProjectStore> guard(store);
    return new ProjectNameSheet(
        store,
        [guard](const QString& name, ProjectStore::Answer answer) {
            if (guard)
                guard->create(name, std::move(answer));
            else
                answer(false);
        },
        ProjectsWords::createTitle(), ProjectsWords::createSubtitle(), ProjectsWords::createAction(),
        ProjectsWords::createFailed(), parent);
}

ProjectNameSheet* ProjectNameSheet::forRename(ProjectStore* store, const QString& id, const QString& currentName,
                                              QObject* parent)
{
    QPointer<ProjectStore> guard(store);
    auto* sheet = new ProjectNameSheet(
        store,
        [guard, id](const QString& name, ProjectStore::Answer answer) {
            if (guard)
                guard->rename(id, name, std::move(answer));
            else
                answer(false);
        },
        ProjectsWords::renameTitle(), ProjectsWords::renameSubtitle(), ProjectsWords::renameAction(),
        ProjectsWords::renameFailed(), parent);
    // Set directly, without signals, as nobody can be connected to the new sheet yet.
    sheet->name_ = currentName;
    return sheet;
}

bool ProjectNameSheet::canSubmit() const { return !busy_ && !trimmedSpaces(name_).isEmpty(); }

void ProjectNameSheet::setName(const QString& name)
{
    if (name == name_)
        return;
    // Taken before the change to compare afterwards: going from empty to "a" emits
    // canSubmitChanged, going from "a" to "ab" does not.
    const bool could = canSubmit();
    name_ = name;
    emit nameChanged();
    if (canSubmit() != could)
        emit canSubmitChanged();
}

void ProjectNameSheet::setBusy(bool busy)
{
    // With the name "a", turning busy on moves canSubmit from true to false, and turning it off
    // moves it back.
    const bool could = canSubmit();
    if (assignNotifying(this, busy_, busy, &ProjectNameSheet::busyChanged) && canSubmit() != could)
        emit canSubmitChanged();
}

void ProjectNameSheet::submit()
{
    const QString name = trimmedSpaces(name_);
    if (name.isEmpty() || busy_)
        return;
    // An earlier failure stays shown until this attempt ends.
    setBusy(true);
    // The sheet can be deleted before the answer comes, so the callback holds a guarded pointer.
    // Busy is already on at this point because the action may answer within the call, as it does
    // when the store is gone.
    QPointer<ProjectNameSheet> self(this);
    action_(name, [self](bool ok) {
        if (!self)
            return;
        self->setBusy(false);
        if (ok) {
            emit self->done();
            return;
        }
        // The store's text for this failure, read once the attempt has answered.
        std::optional<QString> text = self->store_ ? self->store_->error() : std::nullopt;
        // Covers a store that is gone or holds no error text, so a failed attempt still shows
        // something.
        if (!text)
            text = self->fallbackFailure_;
        if (text != self->failure_) {
            self->failure_ = std::move(text);
            emit self->failureChanged();
        }
    });
}

} // namespace pindrel
