/*
 * Holds the one open run, or none, and derives the texts and flags of its live view from that
 * record on request. setRun is the way in: it stores the record, passes it to the tables and then
 * notifies. With no run the getters fall back to empty texts, false or a neutral value, so
 * bindings can read them at any time.
 */
#include "features/reconciliations/run/WatchedRun.h"

#include "features/reconciliations/text/ReconcileText.h"

#include <QVariantMap>

namespace pindrel {
namespace {

QString text(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }

} // namespace

bool WatchedRun::setRun(const std::optional<Reconciliation>& run)
{
    // Polls often bring the same record; false tells the caller that nothing changed and nothing
    // was signalled.
    if (run == run_)
        return false;
    run_ = run;
    // No run becomes a default record, which replaces the previous run's tables. This comes before
    // the notifications so that whoever reacts to them finds run and tables in agreement.
    tables_.setRun(run_.value_or(Reconciliation{}));
    shown_.notify();
    emit changed();
    return true;
}

QVariantList WatchedRun::metrics() const
{
    QVariantList list;
    if (run_)
        for (const reconcile::Metric& m : reconcile::metrics(*run_))
            list.push_back(QVariantMap{{QStringLiteral("value"), m.value}, {QStringLiteral("label"), m.label}});
    return list;
}

QString WatchedRun::runID() const { return run_ ? QString::fromStdString(run_->runID) : QString(); }
QString WatchedRun::followKey() const
{
    // Id and state joined, meant to be compared as a whole. Progress within one state leaves it
    // equal, and without a run it is empty.
    return run_ ? QString::fromStdString(run_->runID + run_->state) : QString();
}
QString WatchedRun::title() const { return run_ ? QString::fromStdString(run_->name) : QString(); }
QString WatchedRun::subtitle() const { return run_ ? reconcile::subtitle(*run_) : QString(); }
bool WatchedRun::canStop() const { return run_ && reconcile::canStop(*run_); }
bool WatchedRun::canReveal() const { return run_ && reconcile::canReveal(*run_); }
bool WatchedRun::hasBanner() const { return run_ && reconcile::banner(*run_).has_value(); }

QString WatchedRun::bannerText() const
{
    const auto b = run_ ? reconcile::banner(*run_) : std::nullopt;
    return b ? b->text : QString();
}

int WatchedRun::bannerRole() const
{
    const auto b = run_ ? reconcile::banner(*run_) : std::nullopt;
    // The role needs some value even without a banner; hasBanner tells whether there is one.
    return static_cast<int>(b ? b->role : StatusRole::info);
}

QString WatchedRun::remedy() const { return run_ ? text(run_->remedy) : QString(); }
bool WatchedRun::wroteScript() const { return run_ && run_->wroteScript(); }
QString WatchedRun::authTitle() const
{
    // With no run wroteScript() is false, so the title, icon and column titles are those of a run
    // that wrote no script.
    return reconcile::authTitle(wroteScript());
}
QString WatchedRun::authIcon() const { return wroteScript() ? QStringLiteral("doc.text") : QStringLiteral("checkmark.shield"); }
QString WatchedRun::writes() const { return run_ ? reconcile::writesText(*run_) : QString(); }
QString WatchedRun::appliedTo() const { return run_ ? reconcile::appliedToText(*run_) : QString(); }
QString WatchedRun::scriptPath() const { return run_ ? text(run_->scriptPath) : QString(); }
QString WatchedRun::comparedRunID() const { return run_ ? text(run_->comparedRunID) : QString(); }
bool WatchedRun::allowedDeletes() const { return run_ && run_->allowedDeletes; }

QStringList WatchedRun::columnTitles() const
{
    return reconcile::tableColumnTitles(wroteScript());
}

QString WatchedRun::noTablesText() const { return run_ ? reconcile::noTablesText(*run_) : QString(); }

} // namespace pindrel
