/*
 * Drives a two-step wizard: choose a plan on step 0, then set the range size and start the run on
 * step 1. The plans come from the attached CompareModel, and the chosen one is copied, so the
 * texts about it do not depend on the live list. Setters compare before they emit, which keeps
 * bindings from re-evaluating for nothing. While a start is pending, busy_ blocks both proceed and
 * goBack.
 */
#include "features/comparisons/wizard/NewComparisonModel.h"

#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/text/NewComparisonText.h"
#include "features/runs/engine/AssignNotifying.h"

#include <QVariantMap>

#include <algorithm>

namespace pindrel {

NewComparisonModel::NewComparisonModel(QObject* parent) : QObject(parent) {}

CompareModel* NewComparisonModel::comparisonsObject() const { return comparisons_.data(); }

void NewComparisonModel::setComparisonsObject(CompareModel* comparisons)
{
    // Dropping the old model's connections first also covers setting the same model twice, which
    // would otherwise emit selectionChanged twice per reload.
    if (comparisons_)
        disconnect(comparisons_, nullptr, this, nullptr);
    comparisons_ = comparisons;
    if (comparisons_)
        connect(comparisons_, &CompareModel::plansChanged, this, &NewComparisonModel::selectionChanged);
    emit comparisonsChanged();
    emit selectionChanged();
}

QVariantList NewComparisonModel::railSteps() const
{
    return comparetext::wizardRailSteps(step_);
}

QVariantList NewComparisonModel::cards() const
{
    QVariantList out;
    if (!comparisons_)
        return out;
    for (const SavedPlan& plan : comparisons_->plans())
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(plan.id)},
                           {QStringLiteral("title"), QString::fromStdString(plan.name)},
                           {QStringLiteral("subtitle"), comparetext::planCardSubtitle(plan)},
                           {QStringLiteral("selected"), selected_ && selected_->id == plan.id}};
    return out;
}

QVariantList NewComparisonModel::checked() const
{
    return selected_ ? comparetext::checkedRows(*selected_) : QVariantList();
}

QString NewComparisonModel::transformedWarning() const
{
    return selected_ ? comparetext::transformedWarning(*selected_) : QString();
}

void NewComparisonModel::setCapping(bool on)
{
    if (capping_ == on)
        return;
    capping_ = on;
    emit rangeChanged();
}

void NewComparisonModel::setRangeRows(int rows)
{
    // Clamping comes before the comparison, so stepUp at 50000 asks for 50100, gets 50000 back and
    // emits nothing.
    rows = std::clamp(rows, kMinRange, kMaxRange);
    if (rangeRows_ == rows)
        return;
    rangeRows_ = rows;
    emit rangeChanged();
}

QString NewComparisonModel::rangeLabel() const { return comparetext::rangeLabel(rangeRows_); }

QString NewComparisonModel::stepText() const
{
    return comparetext::wizardStepText(step_);
}

void NewComparisonModel::select(const QString& planID)
{
    // An id that matches no plan leaves the earlier choice in place.
    if (!comparisons_)
        return;
    for (const SavedPlan& plan : comparisons_->plans())
        if (QString::fromStdString(plan.id) == planID)
            selected_ = plan; // a copy: it stays chosen even if a reload drops it
    emit selectionChanged();
}

void NewComparisonModel::proceed()
{
    if (busy_ || !selected_)
        return;
    if (step_ == 0) {
        setStep(1);
        return;
    }
    if (!comparisons_)
        return;
    // Busy is raised before the call, so a second proceed is turned away, and the callback can
    // lower it whenever it runs.
    setBusy(true);
    // The reply may arrive after the wizard is destroyed; the QPointer is then null and the
    // callback returns without touching it.
    QPointer<NewComparisonModel> self(this);
    // Without capping no range size is sent at all, whatever rangeRows_ holds.
    comparisons_->start(selected_->id, capping_ ? std::optional<std::int64_t>(rangeRows_) : std::nullopt,
                        [self](std::optional<QString> runID) {
                            if (!self)
                                return;
                            self->setBusy(false);
                            // No run id means the start failed: the wizard stays on step 1, no
                            // longer busy, and proceed can be tried again.
                            if (runID)
                                emit self->finished();
                        });
}

void NewComparisonModel::goBack()
{
    if (busy_ || step_ == 0)
        return;
    setStep(0);
}

void NewComparisonModel::setBusy(bool busy)
{
    assignNotifying(this, busy_, busy, &NewComparisonModel::busyChanged);
}

void NewComparisonModel::setStep(int step)
{
    assignNotifying(this, step_, step, &NewComparisonModel::stepChanged);
}

} // namespace pindrel
