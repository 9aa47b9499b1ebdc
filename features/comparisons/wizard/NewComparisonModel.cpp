#include "features/comparisons/wizard/NewComparisonModel.h"

#include "design/kit/WizardStep.h"
#include "features/comparisons/model/CompareModel.h"
#include "features/runs/engine/AssignNotifying.h"
#include "features/runs/format/RunFormat.h"

#include <QVariantMap>

#include <algorithm>

namespace pindrel {

namespace wizardtext {

QString tableCount(const SavedPlan& plan)
{
    if (!plan.summary)
        return {};
    return QStringLiteral("  \u00b7  ") + QString::number(static_cast<qlonglong>(plan.summary->selected))
        + QStringLiteral(" table(s) paired");
}

std::optional<QStringList> transformedTables(const SavedPlan& plan)
{
    if (!plan.mapping)
        return std::nullopt;
    QStringList out;
    for (const TablePair& pair : plan.mapping->pairs) {
        if (!pair.selected || pair.targetTable.empty())
            continue;
        const bool changed = std::any_of(pair.columns.begin(), pair.columns.end(), [](const ColumnPair& c) {
            return c.included && (!c.expression.empty() || !c.cast.empty());
        });
        if (changed)
            out << QString::fromStdString(pair.sourceTable);
    }
    return out;
}

QString transformedWarning(const SavedPlan& plan)
{
    const auto tables = transformedTables(plan);
    if (!tables || tables->isEmpty())
        return {};
    return QString::number(tables->size())
        + QStringLiteral(" table(s) will not be compared, because the plan casts or computes columns in them and the "
                         "target is meant to differ: ")
        + tables->join(QStringLiteral(", ")) + QStringLiteral(". They are listed in the results as not compared.");
}

} // namespace wizardtext

NewComparisonModel::NewComparisonModel(QObject* parent) : QObject(parent) {}

CompareModel* NewComparisonModel::comparisonsObject() const { return comparisons_.data(); }

void NewComparisonModel::setComparisonsObject(CompareModel* comparisons)
{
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
    const auto state = [&](int index) {
        return index < step_ ? WizardStep::State::complete
                             : (index == step_ ? WizardStep::State::current : WizardStep::State::upcoming);
    };
    return toVariantList({WizardStep(QStringLiteral("Plan"), QStringLiteral("What to compare"), state(0)),
                          WizardStep(QStringLiteral("Run"), QStringLiteral("Start the walk"), state(1))});
}

QVariantList NewComparisonModel::cards() const
{
    QVariantList out;
    if (!comparisons_)
        return out;
    for (const SavedPlan& plan : comparisons_->plans())
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(plan.id)},
                           {QStringLiteral("title"), QString::fromStdString(plan.name)},
                           {QStringLiteral("subtitle"), QString::fromStdString(plan.sourceDatabase)
                                                            + QStringLiteral(" \u2192 ")
                                                            + QString::fromStdString(plan.targetDatabase)
                                                            + wizardtext::tableCount(plan)},
                           {QStringLiteral("selected"), selected_ && selected_->id == plan.id}};
    return out;
}

QVariantList NewComparisonModel::checked() const
{
    if (!selected_)
        return {};
    const auto row = [](const QString& label, const std::string& value, bool mono) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), QString::fromStdString(value)},
                           {QStringLiteral("monospaced"), mono}};
    };
    QVariantList out{row(QStringLiteral("Plan"), selected_->name, false),
                     row(QStringLiteral("Source"), selected_->sourceDatabase, true),
                     row(QStringLiteral("Target"), selected_->targetDatabase, true)};
    if (selected_->summary)
        out << row(QStringLiteral("Tables"),
                   std::to_string(selected_->summary->selected) + " paired of " + std::to_string(selected_->summary->pairs),
                   false);
    return out;
}

QString NewComparisonModel::transformedWarning() const
{
    return selected_ ? wizardtext::transformedWarning(*selected_) : QString();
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
    rows = std::clamp(rows, kMinRange, kMaxRange);
    if (rangeRows_ == rows)
        return;
    rangeRows_ = rows;
    emit rangeChanged();
}

QString NewComparisonModel::rangeLabel() const { return runformat::decimal(rangeRows_) + QStringLiteral(" rows per range"); }

QString NewComparisonModel::stepText() const
{
    return QStringLiteral("Step ") + QString::number(step_ + 1) + QStringLiteral(" of 2");
}

void NewComparisonModel::select(const QString& planID)
{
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
    setBusy(true);
    QPointer<NewComparisonModel> self(this);
    comparisons_->start(selected_->id, capping_ ? std::optional<std::int64_t>(rangeRows_) : std::nullopt,
                        [self](std::optional<QString> runID) {
                            if (!self)
                                return;
                            self->setBusy(false);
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
