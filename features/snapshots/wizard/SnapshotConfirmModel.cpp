/*
 * Keeps the engine's last preflight next to the request it answered, so a caller can judge whether
 * a copy may start. A new answer comes in through setPreflight(), answers() matches it against a
 * request, and confirmationSatisfied() compares the typed text with the target's identifier. The
 * display texts are worked out from the stored preflight on each call, and preflightChanged is
 * also sent when the ends or the mode change.
 */
#include "features/snapshots/wizard/SnapshotConfirmModel.h"

#include "features/snapshots/text/WizardText.h"
#include "features/runs/text/TrimmedSpaces.h"

namespace pindrel {

SnapshotConfirmModel::SnapshotConfirmModel(const SnapshotEndpointsModel* ends, const SnapshotScopeModel* scope, QObject* parent)
    : QObject(parent), ends_(ends), scope_(scope)
{
    // The expected identity falls back on the target connection, and a destructive mode asks for it.
    connect(ends, &SnapshotEndpointsModel::endpointsChanged, this, &SnapshotConfirmModel::preflightChanged);
    connect(scope, &SnapshotScopeModel::modeChanged, this, [this] {
        // A confirmation typed for one mode does not carry over to another.
        if (!confirm_.empty()) {
            confirm_.clear();
            emit confirmChanged();
        }
        emit preflightChanged();
    });
}

void SnapshotConfirmModel::setPreflight(AdHocPreflight preflight, AdHocSnapshotRequest request)
{
    preflight_ = std::move(preflight);
    // Stored before the signal goes out, so a slot that calls answers() sees the preflight and its
    // request as a pair.
    preflightFor_ = std::move(request);
    emit preflightChanged();
}

void SnapshotConfirmModel::clearPreflight()
{
    if (!preflight_)
        return;
    preflight_.reset();
    emit preflightChanged();
}

bool SnapshotConfirmModel::answers(const AdHocSnapshotRequest& request) const
{
    // The stored request was sent without the typed confirmation, so the one passed in has to be
    // stripped the same way to compare equal.
    return preflight_ && preflight_->runnable && preflightFor_ == request;
}

void SnapshotConfirmModel::setConfirm(const QString& text)
{
    if (text.toStdString() == confirm_)
        return;
    confirm_ = text.toStdString();
    emit confirmChanged();
}

bool SnapshotConfirmModel::needsConfirmation() const
{
    return isDestructive(scope_->mode()) || (preflight_ && preflight_->destructive);
}

bool SnapshotConfirmModel::confirmationSatisfied() const
{
    if (!needsConfirmation())
        return true;
    const QString expected = targetIdentifier();
    const QString typed = trimmedSpaces(QString::fromStdString(confirm_));
    // Both sides go to composed form, so an é typed as one code point equals one made of e and a
    // combining accent. Case still counts: Root@db:5432 does not match root@db:5432.
    return typed.normalized(QString::NormalizationForm_C) == expected.normalized(QString::NormalizationForm_C);
}

QVariantList SnapshotConfirmModel::whatRows() const
{
    return preflight_ ? snapshottext::whatRows(*preflight_) : QVariantList();
}

QString SnapshotConfirmModel::problemText() const
{
    if (!preflight_ || preflight_->runnable || !preflight_->problem)
        return {};
    return QString::fromStdString(*preflight_->problem);
}

QString SnapshotConfirmModel::destructiveSummaryText() const
{
    return preflight_ ? snapshottext::destructiveSummary(*preflight_) : QString();
}

QString SnapshotConfirmModel::leftAlone() const
{
    QStringList names;
    if (preflight_ && preflight_->tablesUntouched)
        for (const std::string& n : *preflight_->tablesUntouched)
            names << QString::fromStdString(n);
    return snapshottext::leftAlone(names);
}

QString SnapshotConfirmModel::targetIdentifier() const
{
    return preflight_ ? QString::fromStdString(preflight_->targetIdentifier)
                      : ends_->identifier(QString::fromStdString(ends_->targetID()));
}

QStringList SnapshotConfirmModel::warnings() const
{
    QStringList out;
    if (preflight_ && preflight_->warnings)
        for (const std::string& w : *preflight_->warnings)
            out << QString::fromStdString(w);
    return out;
}

QStringList SnapshotConfirmModel::notes() const
{
    QStringList out;
    if (preflight_ && preflight_->notes)
        for (std::size_t i = 0; i < preflight_->notes->size() && i < 12; ++i)
            out << QString::fromStdString((*preflight_->notes)[i]);
    return out;
}

QString SnapshotConfirmModel::moreNotes() const
{
    // Picks up where notes() stops, so the 12 here and the 12 there must stay equal: with 15
    // notes, notes() lists 12 and this reports 3; with 12 it is empty.
    if (!preflight_ || !preflight_->notes || preflight_->notes->size() <= 12)
        return {};
    return snapshottext::moreNotes(static_cast<qsizetype>(preflight_->notes->size()) - 12);
}

} // namespace pindrel
