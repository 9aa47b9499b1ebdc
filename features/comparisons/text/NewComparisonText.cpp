/*
 * Turns a saved plan and the wizard's step into display text and QVariant lists. Text that rests
 * on an optional part of the plan, its summary or its mapping, drops out when that part is absent.
 * transformedTables decides which tables count as transformed, and transformedWarning words its
 * answer.
 */
#include "NewComparisonText.h"

#include "design/kit/WizardStep.h"
#include "features/runs/format/RunFormat.h"

#include <QVariantMap>

#include <algorithm>
#include <string>

namespace pindrel::comparetext {

QVariantList wizardRailSteps(int current)
{
    const auto state = [&](int index) {
        // With current 1, step 0 is complete and step 1 current; with current 0, step 1 is
        // upcoming.
        return index < current ? WizardStep::State::complete
                               : (index == current ? WizardStep::State::current : WizardStep::State::upcoming);
    };
    return toVariantList({WizardStep(QStringLiteral("Plan"), QStringLiteral("What to compare"), state(0)),
                          WizardStep(QStringLiteral("Run"), QStringLiteral("Start the walk"), state(1))});
}

QString wizardStepText(int current)
{
    // The total is fixed text and has to match the number of steps in wizardRailSteps.
    return QStringLiteral("Step ") + QString::number(current + 1) + QStringLiteral(" of 2");
}

QString tableCount(const SavedPlan& plan)
{
    if (!plan.summary)
        return {};
    // The separator belongs to this text, so planCardSubtitle can append the result unchecked and
    // leaves no stray dot without a summary.
    return QStringLiteral("  \u00b7  ") + QString::number(static_cast<qlonglong>(plan.summary->selected))
        + QStringLiteral(" table(s) paired");
}

QString planCardSubtitle(const SavedPlan& plan)
{
    return QString::fromStdString(plan.sourceDatabase) + QStringLiteral(" \u2192 ")
        + QString::fromStdString(plan.targetDatabase) + tableCount(plan);
}

QVariantList checkedRows(const SavedPlan& plan)
{
    const auto row = [](const QString& label, const std::string& value, bool mono) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), QString::fromStdString(value)},
                           {QStringLiteral("monospaced"), mono}};
    };
    QVariantList out{row(QStringLiteral("Plan"), plan.name, false),
                     row(QStringLiteral("Source"), plan.sourceDatabase, true),
                     row(QStringLiteral("Target"), plan.targetDatabase, true)};
    if (plan.summary)
        out << row(QStringLiteral("Tables"),
                   std::to_string(plan.summary->selected) + " paired of " + std::to_string(plan.summary->pairs), false);
    return out;
}

std::optional<QStringList> transformedTables(const SavedPlan& plan)
{
    // No mapping means the answer is unknown, which differs from an empty list: mapping read,
    // nothing transformed.
    if (!plan.mapping)
        return std::nullopt;
    QStringList out;
    for (const TablePair& pair : plan.mapping->pairs) {
        if (!pair.selected || pair.targetTable.empty())
            continue;
        const bool changed = std::any_of(pair.columns.begin(), pair.columns.end(), [](const ColumnPair& c) {
            // One included column with an expression or a cast is enough; those on an excluded
            // column do not count.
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
    // Unknown and none both give an empty warning.
    if (!tables || tables->isEmpty())
        return {};
    return QString::number(tables->size())
        + QStringLiteral(" table(s) will not be compared, because the plan casts or computes columns in them and the "
                         "target is meant to differ: ")
        + tables->join(QStringLiteral(", ")) + QStringLiteral(". They are listed in the results as not compared.");
}

QString rangeLabel(int rows) { return runformat::decimal(rows) + QStringLiteral(" rows per range"); }

} // namespace pindrel::comparetext
