#include "features/snapshots/runview/SnapshotRunFigures.h"

#include "features/runs/format/RunFormat.h"
#include "features/snapshots/texts/SnapshotTexts.h"

namespace pindrel {

namespace {

QVariantMap figure(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

SnapshotRunFigures::SnapshotRunFigures(QObject* parent) : QObject(parent), tables_(this) {}

void SnapshotRunFigures::show(const SnapshotRun& run, Timestamp now)
{
    run_ = run;
    timingNote_ = snapshottext::timingNote(run, now).value_or(QString());
    tables_.setTables(run.tables.value_or(std::vector<SnapshotRunTable>{}));
    emit changed();
}

QString SnapshotRunFigures::runID() const { return run_ ? QString::fromStdString(run_->runID) : QString(); }
QString SnapshotRunFigures::title() const { return run_ ? QString::fromStdString(run_->name) : QString(); }
QString SnapshotRunFigures::subtitle() const { return run_ ? snapshottext::subtitle(*run_) : QString(); }
bool SnapshotRunFigures::showsStop() const { return run_ && snapshottext::offersStop(*run_); }
bool SnapshotRunFigures::showsResume() const { return run_ && snapshottext::offersResume(*run_); }
bool SnapshotRunFigures::hasBanner() const { return run_ && snapshottext::stateBanner(*run_).shown; }
int SnapshotRunFigures::bannerRole() const
{
    return static_cast<int>(run_ ? snapshottext::stateBanner(*run_).role : StatusRole::info);
}
QString SnapshotRunFigures::bannerText() const { return run_ ? snapshottext::stateBanner(*run_).text : QString(); }
QString SnapshotRunFigures::remedy() const
{
    return run_ ? QString::fromStdString(run_->remedy.value_or(std::string())) : QString();
}

QVariantList SnapshotRunFigures::copyFigures() const
{
    if (!run_)
        return {};
    return {figure(runformat::decimal(run_->rowsCopied), "Rows copied"),
            figure(snapshottext::tablesDone(*run_), "Tables done"),
            figure(runformat::elapsed(static_cast<double>(run_->activeMs) / 1000.0), "Copy time"),
            figure(snapshottext::rate(run_->rowsPerSecond()), "Rows / second")};
}

QVariantList SnapshotRunFigures::timeFigures() const
{
    if (!run_)
        return {};
    return {figure(runformat::elapsed(static_cast<double>(run_->readMs) / 1000.0), "Reading source"),
            figure(runformat::elapsed(static_cast<double>(run_->writeMs) / 1000.0), "Writing target"),
            figure(snapshottext::latency(run_->msPerChunkRead()), "Read / chunk"),
            figure(snapshottext::latency(run_->msPerChunkWrite()), "Write / chunk")};
}

QString SnapshotRunFigures::overallLabel() const { return run_ ? snapshottext::overallLabel(*run_) : QString(); }
bool SnapshotRunFigures::hasOverallBar() const { return run_ && snapshottext::overallFraction(*run_).has_value(); }
double SnapshotRunFigures::overallFraction() const
{
    return run_ ? snapshottext::overallFraction(*run_).value_or(0) : 0;
}
bool SnapshotRunFigures::hasFollowNote() const { return run_ && snapshottext::followNote(*run_).shown; }
int SnapshotRunFigures::followRole() const
{
    return static_cast<int>(run_ ? snapshottext::followNote(*run_).role : StatusRole::info);
}
QString SnapshotRunFigures::followText() const { return run_ ? snapshottext::followNote(*run_).text : QString(); }

} // namespace pindrel
