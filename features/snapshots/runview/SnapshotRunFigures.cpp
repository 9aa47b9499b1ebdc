/*
 * Works out the run view's content as three groups of plain values, compares each with the group
 * last stored, and signals only for those that differ. The entry point is show(): it keeps the
 * record, gets the wording from snapshottext and runformat, hands the tables on to tables_, then
 * stores and notifies group by group. The property getters read the stored groups, so each group
 * is replaced before its signal goes out.
 */
#include "features/snapshots/runview/SnapshotRunFigures.h"

#include "features/runs/format/RunFormat.h"
#include "features/snapshots/text/SnapshotText.h"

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
    const snapshottext::Banner banner = snapshottext::stateBanner(run);
    const snapshottext::Banner follow = snapshottext::followNote(run);
    const std::optional<double> overall = snapshottext::overallFraction(run);
    const Header header{QString::fromStdString(run.runID), QString::fromStdString(run.name),
                        snapshottext::subtitle(run), snapshottext::offersStop(run), snapshottext::offersResume(run)};
    const Notes notes{banner.shown, static_cast<int>(banner.role), banner.text,
                      QString::fromStdString(run.remedy.value_or(std::string())), follow.shown,
                      static_cast<int>(follow.role), follow.text};
    const snapshottext::FigureLabels label = snapshottext::figureLabels();
    // Millisecond counts are divided as doubles, so 1500 ms reaches elapsed() as 1.5 seconds
    // rather than 1.
    const Figures figures{
        {figure(runformat::decimal(run.rowsCopied), label.rowsCopied), figure(snapshottext::tablesDone(run), label.tablesDone),
         figure(runformat::elapsed(static_cast<double>(run.activeMs) / 1000.0), label.copyTime),
         figure(snapshottext::rate(run.rowsPerSecond()), label.rate)},
        {figure(runformat::elapsed(static_cast<double>(run.readMs) / 1000.0), label.reading),
         figure(runformat::elapsed(static_cast<double>(run.writeMs) / 1000.0), label.writing),
         figure(snapshottext::latency(run.msPerChunkRead()), label.readChunk),
         figure(snapshottext::latency(run.msPerChunkWrite()), label.writeChunk)},
        snapshottext::timingNote(run, now).value_or(QString()),
        snapshottext::overallLabel(run),
        overall.has_value(),
        overall.value_or(0)};
    // A run without a table list hands over an empty one, so the rows of an earlier run are not
    // kept.
    tables_.setTables(run.tables.value_or(std::vector<SnapshotRunTable>{}));
    // Only the groups that moved notify, so that the view re-reads nothing that reads the same.
    if (header != header_) {
        // While this signal is handled, run_ and tables_ are already new, but notes_ and figures_
        // may still hold the previous record's values.
        header_ = header;
        emit headerChanged();
    }
    if (notes != notes_) {
        notes_ = notes;
        emit notesChanged();
    }
    if (figures != figures_) {
        figures_ = figures;
        emit figuresChanged();
    }
}

} // namespace pindrel
