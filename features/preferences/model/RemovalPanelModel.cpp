/*
 * Holds the removal plan and the lines a finished removal produced, and runs the removal itself. A
 * request marks the page busy and copies the plan; when data is to be deleted, it then waits for
 * the owner check. The work runs in a background job whose completion stores the lines and ends
 * the action. Once an action has begun, each outcome handled here must reach the host's `finish`
 * once, or the page stays busy.
 */
#include "features/preferences/model/RemovalPanelModel.h"

#include "design/kit/EngineStarts.h"
#include "features/preferences/text/PanelText.h"
#include "features/preferences/text/RemovalText.h"
#include "features/runs/presence/OwnerCheck.h"

#include <QPointer>

namespace pindrel {

RemovalPanelModel::RemovalPanelModel(PanelHost& host, QObject* parent) : QObject(parent), host_(host) {}

QVariantList RemovalPanelModel::removalRows(bool deletingData) const
{
    return removal_ ? preferencestext::removalRows(*removal_, deletingData) : QVariantList();
}

QVariantMap RemovalPanelModel::confirmation(bool deletingData) const { return preferencestext::removalConfirmation(deletingData); }

void RemovalPanelModel::setPlan(std::optional<RemovalPlan> plan)
{
    if (removal_ == plan)
        return;
    removal_ = std::move(plan);
    emit removalChanged();
}

void RemovalPanelModel::setRemoved(QStringList lines)
{
    if (removed_ == lines)
        return;
    removed_ = std::move(lines);
    emit removedChanged();
}

void RemovalPanelModel::removePindrel(bool deletingData)
{
    // Returns before `begin`, so without a plan the page never turns busy and no `actionFinished`
    // follows.
    if (!removal_)
        return;
    host_.begin();
    // A copy, because `setPlan` may replace the plan while the owner check is open; what is
    // carried out is the plan as it stood at the request.
    const RemovalPlan plan = *removal_;
    if (!deletingData) {
        carryOut(plan, deletingData);
        return;
    }
    // Deleting data needs an owner's confirmation, so without a check the action ends with an
    // error and nothing is removed.
    OwnerCheck* check = host_.ownerCheck();
    if (!check) {
        host_.setError(preferencestext::noOwnerCheck());
        host_.finish();
        return;
    }
    // The answer can arrive after the panel is gone; the QPointer is null by then.
    QPointer<RemovalPanelModel> self(this);
    check->confirm(preferencestext::presenceReason(),
                   [self, plan, deletingData](PresenceOutcome outcome) {
                       if (!self)
                           return;
                       switch (outcome.kind) {
                       case PresenceOutcome::Kind::confirmed:
                           self->carryOut(plan, deletingData);
                           // Returns instead of breaking: `carryOut` calls `finish` when its job
                           // ends, and a second call here would end the action too early.
                           return;
                       case PresenceOutcome::Kind::cancelled:
                           self->host_.setError(preferencestext::removalCancelled());
                           break;
                       case PresenceOutcome::Kind::unavailable:
                           self->host_.setError(preferencestext::identityUnavailable(outcome.message));
                           break;
                       }
                       self->host_.finish();
                   });
}

void RemovalPanelModel::carryOut(const RemovalPlan& plan, bool deletingData)
{
    // From here on no engine is started again by this window: the one we stop must stay stopped.
    if (EngineStarts* starts = host_.starts())
        starts->holdStarts();
    jobs_.run([plan, deletingData, client = host_.client(), removal = *host_.setup().removal](std::stop_token) {
        return pindrel::removePindrel(plan, deletingData, client, removal);
    }, [this](Outcome<QStringList> outcome) {
        // Stored before `finish`, so a handler of `actionFinished` already finds the lines.
        if (outcome.ok())
            setRemoved(outcome.value());
        host_.setError(std::nullopt);
        host_.setNote(std::nullopt);
        host_.finish();
    });
}

} // namespace pindrel
