#include "features/snapshots/wizard/SnapshotConfirmModel.h"

#include "features/runs/format/RunFormat.h"
#include "features/snapshots/wizard/TrimmedSpaces.h"

namespace pindrel {

namespace {

qsizetype tableCount(const AdHocPreflight& p) { return p.tables ? static_cast<qsizetype>(p.tables->size()) : 0; }

} // namespace

QString presenceReason(const AdHocPreflight& p)
{
    if (p.tablesDropped < 1)
        return QStringLiteral("create ") + QString::number(tableCount(p)) + QStringLiteral(" table(s) in ")
            + QString::fromStdString(p.targetDatabase) + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection)
            + QStringLiteral(" and load them from ") + QString::fromStdString(p.sourceDatabase);
    const QString verb = p.mode == "replace" || p.mode == "append" ? QStringLiteral("empty")
                                                                   : QStringLiteral("drop and rebuild");
    return verb + QLatin1Char(' ') + QString::number(p.tablesDropped) + QStringLiteral(" table(s) in ")
        + QString::fromStdString(p.targetDatabase) + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection)
        + QStringLiteral(" and reload them from ") + QString::fromStdString(p.sourceDatabase);
}

QString destructiveSummary(const AdHocPreflight& p)
{
    if (!p.targetExists)
        return QString::fromStdString(p.targetDatabase) + QStringLiteral(" will be created on ") + QString::fromStdString(p.targetConnection)
            + QStringLiteral(", and ") + QString::number(tableCount(p)) + QStringLiteral(" table(s) built from the source.");
    if (p.tablesDropped == 0)
        return QString::fromStdString(p.targetDatabase) + QStringLiteral(" holds no tables the source also has, so nothing existing is destroyed.");
    const QString verb = p.mode == "replace" || p.mode == "append" ? QStringLiteral("emptied")
                                                                   : QStringLiteral("dropped and rebuilt");
    return QString::number(p.tablesDropped) + QStringLiteral(" existing table(s) in ") + QString::fromStdString(p.targetDatabase)
        + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection) + QStringLiteral(" will be ") + verb
        + QStringLiteral(". This cannot be undone without a backup.");
}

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
    return typed.normalized(QString::NormalizationForm_C) == expected.normalized(QString::NormalizationForm_C);
}

QVariantList SnapshotConfirmModel::whatRows() const
{
    if (!preflight_)
        return {};
    const AdHocPreflight& p = *preflight_;
    QString target = QString::fromStdString(p.mode);
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (p.mode == name)
            target = QString::fromUtf8(title(mode).data(), static_cast<qsizetype>(title(mode).size()));
    const auto row = [](const QString& label, const QString& value, bool mono) {
        return QVariantMap{{"label", label}, {"value", value}, {"mono", mono}};
    };
    return {row("From", QString::fromStdString(p.sourceConnection) + QStringLiteral(" \u00b7 ") + QString::fromStdString(p.sourceDatabase), true),
            row("Into", QString::fromStdString(p.targetConnection) + QStringLiteral(" \u00b7 ") + QString::fromStdString(p.targetDatabase), true),
            row("Tables", QString::number(tableCount(p)), false),
            row("Rows, estimated", runformat::decimal(p.rowsEstimated), false), row("Target", target, false)};
}

QString SnapshotConfirmModel::problemText() const
{
    if (!preflight_ || preflight_->runnable || !preflight_->problem)
        return {};
    return QString::fromStdString(*preflight_->problem);
}

QString SnapshotConfirmModel::destructiveSummaryText() const
{
    return preflight_ ? destructiveSummary(*preflight_) : QString();
}

QString SnapshotConfirmModel::leftAlone() const
{
    if (!preflight_ || !preflight_->tablesUntouched || preflight_->tablesUntouched->empty())
        return {};
    QStringList names;
    for (const std::string& n : *preflight_->tablesUntouched)
        names << QString::fromStdString(n);
    return QStringLiteral("Left alone: ") + names.join(QStringLiteral(", ")) + QStringLiteral(". The source does not have these.");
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
    if (!preflight_ || !preflight_->notes || preflight_->notes->size() <= 12)
        return {};
    return QStringLiteral("and ") + QString::number(preflight_->notes->size() - 12) + QStringLiteral(" more.");
}

} // namespace pindrel
