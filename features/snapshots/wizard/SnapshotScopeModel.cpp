/*
 * Keeps the source's tables, the ticked names and the copy mode, and builds the lists and texts
 * shown for them. Ticks live in a set of names apart from the tables, and chosenTables() brings
 * the two together. Database names are read from the endpoints model on each call, so its changes
 * are passed on as namesChanged.
 */
#include "features/snapshots/wizard/SnapshotScopeModel.h"

#include "features/snapshots/text/WizardText.h"

namespace pindrel {

namespace {

// The length is passed on because a string_view need not end in a null byte.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

SnapshotScopeModel::SnapshotScopeModel(const SnapshotEndpointsModel* ends, QObject* parent)
    : QObject(parent), ends_(ends)
{
    connect(ends, &SnapshotEndpointsModel::endpointsChanged, this, &SnapshotScopeModel::namesChanged);
}

void SnapshotScopeModel::setSourceTables(std::vector<SourceTable> tables)
{
    sourceTables_ = std::move(tables);
    // Sent although the ticks stay as they are: selectionText() and selectAllTitle() also depend
    // on the number of tables.
    emit selectionChanged();
    emit namesChanged();
}

void SnapshotScopeModel::setSelected(QSet<QString> selected)
{
    if (selected == selected_)
        return;
    selected_ = std::move(selected);
    emit selectionChanged();
}

void SnapshotScopeModel::clearTables()
{
    sourceTables_.clear();
    selected_.clear();
    emit selectionChanged();
    emit namesChanged();
}

void SnapshotScopeModel::clearSelection()
{
    selected_.clear();
    emit selectionChanged();
}

void SnapshotScopeModel::setChoosingSubset(bool on)
{
    if (on == choosingSubset_)
        return;
    choosingSubset_ = on;
    emit selectionChanged();
}

std::vector<std::string> SnapshotScopeModel::chosenTables() const
{
    std::vector<std::string> names;
    // The list is empty both when no subset is being chosen and when nothing is ticked. Walking
    // sourceTables_ gives the tables' own order, whatever the order of ticking, and leaves out
    // ticked names that the source does not list.
    if (choosingSubset_)
        for (const SourceTable& t : sourceTables_)
            if (selected_.contains(QString::fromStdString(t.name)))
                names.push_back(t.name);
    return names;
}

QString SnapshotScopeModel::modeName() const
{
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (mode == mode_)
            return utf8(name);
    return {};
}

void SnapshotScopeModel::setMode(SnapshotMode mode)
{
    // modeChanged makes SnapshotConfirmModel wipe the typed confirmation, so setting the same mode
    // again must not emit it.
    if (mode == mode_)
        return;
    mode_ = mode;
    emit modeChanged();
}

void SnapshotScopeModel::setMode(const QString& raw)
{
    // An unknown name matches nothing and leaves the mode as it was. The names are the ids
    // modeItems() hands out.
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (raw.toStdString() == name)
            setMode(mode);
}

void SnapshotScopeModel::toggleTable(const QString& name)
{
    // remove() returns true when the name was ticked, so the insert runs just for an unticked one.
    if (!selected_.remove(name))
        selected_.insert(name);
    emit selectionChanged();
}

void SnapshotScopeModel::selectAllOrNone()
{
    // Taken before the clear, which brings the count to 0. With 3 of 5 tables ticked, all 5 end up
    // ticked; with 5 of 5, none do.
    const bool all = selected_.size() == static_cast<qsizetype>(sourceTables_.size());
    selected_.clear();
    if (!all)
        for (const SourceTable& t : sourceTables_)
            selected_.insert(QString::fromStdString(t.name));
    emit selectionChanged();
}

QVariantList SnapshotScopeModel::sourceTableItems() const
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(sourceTables_.size()));
    for (const SourceTable& t : sourceTables_)
        out.append(QVariantMap{{"name", QString::fromStdString(t.name)},
                               {"detail", snapshottext::tableDetail(t)},
                               {"hasKey", t.hasKey},
                               {"selected", selected_.contains(QString::fromStdString(t.name))}});
    return out;
}

QVariantList SnapshotScopeModel::modeItems() const
{
    QVariantList out;
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        out.append(QVariantMap{{"id", utf8(name)}, {"title", utf8(title(mode))}, {"detail", utf8(detail(mode))}});
    return out;
}

QString SnapshotScopeModel::tablesSubtitle() const
{
    return snapshottext::tablesSubtitle(QString::fromStdString(ends_->sourceDatabase()));
}

QString SnapshotScopeModel::everyTableSubtitle() const
{
    return snapshottext::everyTableSubtitle(static_cast<qsizetype>(sourceTables_.size()),
                                            QString::fromStdString(ends_->sourceDatabase()));
}

QString SnapshotScopeModel::selectionText() const
{
    return snapshottext::selectionText(selected_.size(), static_cast<qsizetype>(sourceTables_.size()));
}

QString SnapshotScopeModel::selectAllTitle() const
{
    return snapshottext::selectAllTitle(selected_.size() == static_cast<qsizetype>(sourceTables_.size()));
}

QString SnapshotScopeModel::targetSubtitle() const
{
    return snapshottext::targetSubtitle(QString::fromStdString(ends_->targetDatabase()));
}

QString SnapshotScopeModel::newDatabaseWarning() const
{
    if (!ends_->createsDatabase())
        return {};
    return snapshottext::newDatabaseWarning(QString::fromStdString(ends_->targetDatabase()));
}

} // namespace pindrel
