/*
 * Turns the model's filtered table pairs into list rows and passes the header's controls on to the
 * model. Data comes in through refresh, which runs on model signals and ends in headerChanged, so
 * counts, search text and selected row are read again even when the rows stay the same. Row
 * numbers are positions in the filtered snapshot pairs_, whereas edits name the source table and
 * so do not depend on the current order.
 */
#include "features/mapping/grids/TablePairRows.h"

#include "features/mapping/text/GridText.h"
#include "features/mapping/model/FollowMapping.h"

namespace pindrel {

TablePairRows::TablePairRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

void TablePairRows::setMapping(MappingModel* mapping)
{
    // Search and filter signals can change which pairs are listed; others, such as summaryChanged
    // and busyChanged, matter for the header, which is refreshed only through this slot.
    const bool swapped = followMapping(this, model_, mapping,
                                       {&MappingModel::mappingChanged, &MappingModel::summaryChanged,
                                        &MappingModel::targetSchemaChanged,
                                        &MappingModel::targetSchemaErrorChanged,
                                        &MappingModel::targetDatabaseChanged, &MappingModel::searchChanged,
                                        &MappingModel::filterChanged, &MappingModel::selectedTableChanged,
                                        &MappingModel::busyChanged},
                                       &TablePairRows::refresh);
    if (!swapped)
        return;
    // The new model may already hold pairs, and no signal will announce those.
    refresh();
    emit mappingChanged();
}

void TablePairRows::refresh()
{
    std::vector<TablePair> pairs = model_ ? model_->filteredPairs() : std::vector<TablePair>{};
    // Only source table names are compared, and before the move below empties the new list.
    // Choosing another target for orders keeps the rows; a search that cuts orders, users down to
    // orders resets them.
    const bool sameRows = std::ranges::equal(pairs, pairs_, {}, &TablePair::sourceTable, &TablePair::sourceTable);
    if (sameRows) {
        // The same rows in the same order: redraw them in place so the list keeps its scroll position.
        pairs_ = std::move(pairs);
        // An empty list has no last row, and the range would end at index(-1).
        if (!pairs_.empty())
            emit dataChanged(index(0), index(static_cast<int>(pairs_.size()) - 1));
    } else {
        beginResetModel();
        pairs_ = std::move(pairs);
        endResetModel();
    }
    emit headerChanged();
}

int TablePairRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(pairs_.size());
}

QVariant TablePairRows::data(const QModelIndex& index, int role) const
{
    // A view may still ask after the model is destroyed or with an index from before a reset, so
    // both are checked before pairs_ is read.
    if (!model_ || !index.isValid() || index.row() >= static_cast<int>(pairs_.size()))
        return {};
    const TablePair& pair = pairs_[static_cast<std::size_t>(index.row())];
    const QString table = QString::fromStdString(pair.sourceTable);
    switch (role) {
    case SelectRole:
        return QVariantMap{{"on", pair.selected}, {"paired", pair.isPaired()}, {"table", table}};
    case NumberRole:
        // The number is the place in the filtered list, so the same table can get another number
        // when the search changes.
        return index.row() + 1;
    case SourceTableRole:
        return table;
    case TargetRole: {
        QVariantList choices;
        // Without a schema the choices stay empty, and the empty message below gives the reason
        // instead.
        if (const auto& schema = model_->targetSchema())
            for (const DiscoveredTable& t : schema->tables) {
                const QString name = QString::fromStdString(t.name);
                QString claimant = model_->claimantOfTargetTable(name).value_or(QString());
                // A table's own claim is blanked so that its current target does not look taken.
                // If orders maps to orders_new, the orders row sees no claimant there, while other
                // rows see orders.
                if (claimant == table)
                    claimant.clear();
                choices.push_back(QVariantMap{{"name", name},
                                              {"detail", mappingtext::columnCount(t.columns.size())},
                                              {"claimant", claimant}});
            }
        // The reason the schema is unavailable takes precedence over the message that the target
        // database has no tables.
        const QString empty = model_->targetSchemaUnavailable().value_or(
            mappingtext::noTargetTables(model_->targetDatabase()));
        // Counts the target columns on offer for this table, not the ones mapped to it, which
        // ColumnsRole gives as the included count.
        const QString detail = pair.isPaired() ? mappingtext::columnCount(model_->targetColumnChoices(table).size())
                                               : mappingtext::notOnTarget();
        return QVariantMap{{"table", table}, {"current", QString::fromStdString(pair.targetTable)}, {"detail", detail},
                           {"choices", choices}, {"emptyMessage", empty}};
    }
    case ColumnsRole:
        return QString::number(pair.includedColumnCount());
    case RowsRole:
        return mappingtext::abbreviatedEstimate(pair.rowEstimate);
    case FilterRole:
        return QVariantMap{{"set", !pair.filter.empty()},
                           {"help", mappingtext::filterHelp(pair.filter)}};
    case StatusRole_: {
        const mappingtext::PairStatus s = mappingtext::pairStatus(pair);
        // The status role is passed as a plain integer, so QML has to compare it by number.
        return QVariantMap{{"text", s.text}, {"role", static_cast<int>(s.role)}, {"symbol", s.symbol}, {"help", s.help}};
    }
    case RereadRole:
        return table;
    default:
        return {};
    }
}

QHash<int, QByteArray> TablePairRows::roleNames() const
{
    return {{SelectRole, "select"},   {NumberRole, "number"},   {SourceTableRole, "sourceTable"},
            {TargetRole, "target"},   {ColumnsRole, "columns"}, {RowsRole, "estimate"},
            {FilterRole, "filter"},   {StatusRole_, "status"},  {RereadRole, "reread"}};
}

QString TablePairRows::countText() const
{
    // Counts the whole mapping, not pairs_: with 40 pairs and a search that leaves 3, the count is
    // still 40.
    return mappingtext::tableCountText(model_ ? static_cast<std::int64_t>(model_->mapping().pairs.size()) : 0);
}

bool TablePairRows::hasSummary() const { return model_ && model_->summary().has_value(); }
// Zero can mean either a count of zero or no summary yet, here and in the two counts below;
// hasSummary tells the cases apart.
double TablePairRows::selectedCount() const { return hasSummary() ? static_cast<double>(model_->summary()->selected) : 0; }
double TablePairRows::warningCount() const { return hasSummary() ? static_cast<double>(model_->summary()->warnings) : 0; }
double TablePairRows::errorCount() const { return hasSummary() ? static_cast<double>(model_->summary()->errors) : 0; }
bool TablePairRows::busy() const { return model_ && model_->busy(); }
QString TablePairRows::resetMessage() const { return mappingtext::resetAllMessage(model_ && model_->hasManualEdits()); }

int TablePairRows::selectedRow() const
{
    // The answer is -1 both when nothing is selected and when the search or filter hides the
    // selected table. With orders and users listed and users selected, it is 1.
    if (!model_ || !model_->selectedTable())
        return -1;
    const std::string selected = model_->selectedTable()->toStdString();
    const auto it = std::ranges::find(pairs_, selected, &TablePair::sourceTable);
    return it == pairs_.end() ? -1 : static_cast<int>(it - pairs_.begin());
}

QString TablePairRows::search() const { return model_ ? model_->search() : QString(); }

void TablePairRows::setSearch(const QString& text)
{
    if (model_)
        model_->setSearch(text);
}

int TablePairRows::filterIndex() const
{
    if (!model_)
        return 0;
    // The position in kPairFilters is the index QML uses; filterTitles walks the same array, so
    // title and filter share one index.
    const auto it = std::ranges::find(kPairFilters, model_->filter());
    return static_cast<int>(it - kPairFilters.begin());
}

void TablePairRows::setFilterIndex(int index)
{
    // An index outside the array, such as the -1 of a control with no current item, is ignored and
    // the model's filter stays as it is.
    if (model_ && index >= 0 && index < static_cast<int>(kPairFilters.size()))
        model_->setFilter(kPairFilters[static_cast<std::size_t>(index)]);
}

QStringList TablePairRows::filterTitles()
{
    QStringList out;
    for (PairFilter f : kPairFilters)
        out << mappingtext::filterTitle(f);
    return out;
}

void TablePairRows::activate(int row)
{
    // The row is translated to its table name at once, because the model keeps the selection by
    // table and the row may move later.
    if (model_ && row >= 0 && row < static_cast<int>(pairs_.size()))
        model_->setSelectedTable(QString::fromStdString(pairs_[static_cast<std::size_t>(row)].sourceTable));
}

void TablePairRows::toggle(const QString& table)
{
    if (!model_)
        return;
    // The new state is the opposite of the one in the snapshot. A table the filter currently hides
    // is not found and is left alone.
    const auto it = std::ranges::find(pairs_, table.toStdString(), &TablePair::sourceTable);
    if (it != pairs_.end())
        model_->setSelected(table, !it->selected);
}

void TablePairRows::selectAll(bool selected)
{
    if (model_)
        model_->selectAll(selected);
}

void TablePairRows::chooseTarget(const QString& table, const QString& target)
{
    if (model_)
        model_->setTargetTable(table, target);
}

void TablePairRows::rediscover(const QString& table)
{
    if (model_)
        model_->rediscover(table);
}

void TablePairRows::resetAll()
{
    if (model_)
        model_->resetAll();
}

} // namespace pindrel
