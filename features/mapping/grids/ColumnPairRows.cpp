/*
 * Shows the columns of the model's selected table pair as list rows, working from a snapshot in
 * pair_. Model signals lead to refresh, which takes a new snapshot, redraws or resets the rows and
 * then has the header re-read its values. Edits go the other way: they hand source table and
 * column names to the model and leave pair_ alone until a signal brings the result back.
 */
#include "features/mapping/grids/ColumnPairRows.h"

#include "features/mapping/text/GridText.h"
#include "features/mapping/model/FollowMapping.h"

namespace pindrel {

ColumnPairRows::ColumnPairRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ColumnPairRows::setMapping(MappingModel* mapping)
{
    // The connected signals include ones that touch only the header, such as busyChanged, because
    // headerChanged is emitted nowhere but in refresh.
    const bool swapped = followMapping(this, model_, mapping,
                                       {&MappingModel::mappingChanged, &MappingModel::targetSchemaChanged,
                                        &MappingModel::targetSchemaErrorChanged,
                                        &MappingModel::selectedTableChanged, &MappingModel::busyChanged},
                                       &ColumnPairRows::refresh);
    if (!swapped)
        return;
    // Connecting does not replay past signals, so the state the new model already has must be
    // fetched by hand.
    refresh();
    emit mappingChanged();
}

void ColumnPairRows::refresh()
{
    std::optional<TablePair> pair = model_ ? model_->selectedPair() : std::nullopt;
    // Both conditionals produce copies that the references keep alive, so neither list points into
    // a pair that is moved from below.
    const auto& before = pair_ ? pair_->columns : std::vector<ColumnPair>{};
    const auto& after = pair ? pair->columns : std::vector<ColumnPair>{};
    // Rows count as the same when the table and the sequence of source columns match. With columns
    // id and status, a new cast on status only redraws; the order status, id resets the list. The
    // has_value comparison comes first so that pair_ is not dereferenced while empty.
    const bool sameRows = (pair_.has_value() == pair.has_value())
        && (!pair || pair->sourceTable == pair_->sourceTable)
        && std::ranges::equal(before, after, {}, &ColumnPair::sourceColumn, &ColumnPair::sourceColumn);
    if (sameRows) {
        pair_ = std::move(pair);
        // Two absent pairs also count as the same rows, and index(-1) would not be a valid end for
        // the range.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1));
    } else {
        beginResetModel();
        // The snapshot changes between the begin and end calls, as Qt requires, so views do not
        // read new rows through old indexes.
        pair_ = std::move(pair);
        endResetModel();
    }
    emit headerChanged();
}

int ColumnPairRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view is asking for children, and a flat list has none.
    return parent.isValid() || !pair_ ? 0 : static_cast<int>(pair_->columns.size());
}

QString ColumnPairRows::emptyMessage() const
{
    // The caller must have checked model_ and pair_, as data does, since both are dereferenced
    // here. The reasons go from general to specific: no usable target schema, then no target
    // table, then a target table without columns.
    if (const auto why = model_->targetSchemaUnavailable())
        return *why;
    if (!pair_->isPaired())
        return mappingtext::noTargetTableYet(table());
    return mappingtext::noColumns(pair_->targetTable);
}

QVariant ColumnPairRows::data(const QModelIndex& index, int role) const
{
    // The model is tested as well as the snapshot: the QPointer turns null when the model is
    // destroyed, while pair_ stays filled.
    if (!model_ || !pair_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const ColumnPair& c = pair_->columns[static_cast<std::size_t>(index.row())];
    const QString column = QString::fromStdString(c.sourceColumn);
    switch (role) {
    case IncludeRole:
        // Cells that can be edited carry their source column, which the edit methods below take as
        // the key.
        return QVariantMap{{"on", c.included}, {"column", column}};
    case NumberRole:
        return index.row() + 1;
    case SourceRole:
        return QVariantMap{{"name", column}, {"type", QString::fromStdString(c.sourceType)}};
    case TargetRole: {
        QVariantList choices;
        for (const DiscoveredColumn& t : model_->targetColumnChoices(table())) {
            const QString name = QString::fromStdString(t.name);
            QString claimant = model_->claimantOfTargetColumn(name, table()).value_or(QString());
            // A row's own claim is not a conflict. If status maps to state, the choice state has
            // no claimant in the status row but shows status in the other rows.
            if (claimant == column)
                claimant.clear();
            choices.push_back(QVariantMap{{"name", name}, {"detail", QString::fromStdString(t.columnType)}, {"claimant", claimant}});
        }
        return QVariantMap{{"column", column}, {"current", QString::fromStdString(c.targetColumn)},
                           {"detail", mappingtext::targetColumnDetail(c.targetType)},
                           {"choices", choices}, {"emptyMessage", emptyMessage()}};
    }
    case KeyRole:
        return QVariantMap{{"on", c.key}, {"column", column}};
    case CastRole:
        return QVariantMap{{"column", column}, {"cast", QString::fromStdString(c.cast)},
                           {"placeholder", mappingtext::castPlaceholder(c.targetType)},
                           {"help", mappingtext::castHelp(QString::fromStdString(c.cast))}};
    case ExpressionRole:
        return QString::fromStdString(c.expression);
    default:
        return {};
    }
}

QHash<int, QByteArray> ColumnPairRows::roleNames() const
{
    return {{IncludeRole, "include"}, {NumberRole, "number"}, {SourceRole, "source"}, {TargetRole, "target"},
            {KeyRole, "key"},         {CastRole, "cast"},     {ExpressionRole, "expression"}};
}

QString ColumnPairRows::table() const { return pair_ ? QString::fromStdString(pair_->sourceTable) : QString(); }

QString ColumnPairRows::title() const
{
    if (!pair_)
        return {};
    return table() + QStringLiteral(" \u2192 ") + (pair_->isPaired() ? QString::fromStdString(pair_->targetTable) : QStringLiteral("\u2014"));
}

QString ColumnPairRows::mappedText() const
{
    return QString::number(pair_ ? pair_->includedColumnCount() : 0) + QStringLiteral(" mapped");
}

QVariantList ColumnPairRows::warnings() const
{
    QVariantList out;
    // A pair with no warnings list and one with an empty list both give an empty result.
    if (!pair_ || !pair_->warnings)
        return out;
    for (const MappingWarning& w : *pair_->warnings)
        out.push_back(QVariantMap{{"text", mappingtext::warningText(w)},
                                  {"remedy", QString::fromStdString(w.remedy.value_or(std::string()))},
                                  {"error", w.severity == WarningSeverity::error}});
    return out;
}

QString ColumnPairRows::resetMessage() const { return mappingtext::resetColumnsMessage(table()); }

void ColumnPairRows::setIncluded(const QString& column, bool included)
{
    // Without a pair, table() is empty and the model would be asked to edit a table with no name;
    // the other edit methods test pair_ for the same reason.
    if (model_ && pair_)
        model_->setColumnIncluded(table(), column, included);
}

void ColumnPairRows::setKey(const QString& column, bool key)
{
    if (model_ && pair_)
        model_->setColumnKey(table(), column, key);
}

void ColumnPairRows::chooseTarget(const QString& column, const QString& target)
{
    if (model_ && pair_)
        model_->setTargetColumn(table(), column, target);
}

void ColumnPairRows::commitCast(const QString& column, const QString& draft)
{
    if (!model_ || !pair_)
        return;
    // The draft is compared with the cast in the snapshot, so the column has to be found first. An
    // unknown column, or a draft that committedCast turns down, leaves the model untouched.
    const auto c = std::ranges::find(pair_->columns, column.toStdString(), &ColumnPair::sourceColumn);
    if (c == pair_->columns.end())
        return;
    if (const auto cast = mappingtext::committedCast(draft, QString::fromStdString(c->cast)))
        model_->setCast(table(), column, *cast);
}

void ColumnPairRows::setFilter(const QString& filter)
{
    if (model_ && pair_)
        model_->setFilter(table(), filter);
}

void ColumnPairRows::resetColumns()
{
    if (model_ && pair_)
        model_->resetColumns(table());
}

} // namespace pindrel
