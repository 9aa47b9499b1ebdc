/*
 * Pages through the differing rows of one table and sends include or exclude marks to the engine.
 * The members kind_ and offset_ say which page is wanted; show(), next() and back() move them,
 * notify, then call load(), whose reply fills page_ and rows_. setRow() and setAll() go through
 * change(), which ends in load() as well. The text getters hold no state of their own and work
 * from page_, offset_ and the counts given at construction.
 */
#include "features/comparisons/review/RowReviewModel.h"

#include "client/comparisons/ComparisonRowRoutes.h"
#include "client/core/DaemonError.h"
#include "features/comparisons/text/RowReviewText.h"

#include <algorithm>

namespace pindrel {
RowReviewModel::RowReviewModel(DaemonClient client, QString project, QString runID, QString table, Counts counts,
                               QObject* parent)
    : QObject(parent), client_(std::move(client)), project_(std::move(project)), runID_(std::move(runID)),
      table_(std::move(table)), counts_(counts)
{
}

void RowReviewModel::load()
{
    // A counter rather than a flag, because reads can overlap: after two quick page turns
    // loading() stays true until both replies are in.
    ++inFlight_;
    shown_.notify();
    const DaemonClient client = client_;
    const std::string runID = runID_.toStdString();
    const std::string project = project_.toStdString();
    const std::string table = table_.toStdString();
    const DifferenceKind kind = kind_;
    const std::int64_t offset = offset_;
    jobs_.run(
        [client, runID, project, table, kind, offset](std::stop_token stop) {
            return comparisonRows(client, runID, project, table, kind, offset, kPageSize, stop);
        },
        [this, kind, offset](Outcome<ComparisonRowPage> outcome) {
            // Lowered before the check below, so a reply that is dropped as outdated still ends
            // its share of loading().
            --inFlight_;
            // A page for another kind or offset than the one shown now answers nothing.
            if (kind == kind_ && offset == offset_) {
                if (outcome.ok()) {
                    page_ = std::move(outcome.value());
                    rows_.setPage(*page_, kind_);
                    error_.reset();
                } else {
                    // page_ and rows_ are left alone on failure, so the last page read stays up
                    // beside the error.
                    error_ = errorMessageText(outcome.error());
                }
            }
            shown_.notify();
        });
}

void RowReviewModel::loadIfNeeded()
{
    // page_ is set only by a successful read, so calling this after a failed first read tries
    // again.
    if (!page_)
        load();
}

void RowReviewModel::show(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(allDifferenceKinds.size()))
        return;
    // The tab number indexes allDifferenceKinds, while kindIndex() casts the enum value, so the
    // list's order and the enum's values must agree.
    kind_ = allDifferenceKinds[static_cast<std::size_t>(kind)];
    offset_ = 0;
    // The rows held stay on screen with the new kind's sides until its page comes.
    rows_.setKind(kind_);
    shown_.notify();
    load();
}

void RowReviewModel::next()
{
    // With 250 rows kept, offsets run 0, 100, 200; at 200 the test 300 < 250 fails and the call
    // does nothing.
    if (!canGoOn())
        return;
    offset_ += kPageSize;
    shown_.notify();
    load();
}

void RowReviewModel::back()
{
    if (offset_ < 1)
        return;
    offset_ = std::max<std::int64_t>(0, offset_ - kPageSize);
    shown_.notify();
    load();
}

void RowReviewModel::setRow(int index, bool included)
{
    const ComparisonRow* row = rows_.row(index);
    if (!row)
        return;
    change(Keys{{row->keyJSON}}, included);
}

void RowReviewModel::setAll(bool included) { change(Keys{}, included); }

void RowReviewModel::change(Keys keys, bool included)
{
    const DaemonClient client = client_;
    const std::string runID = runID_.toStdString();
    const std::string project = project_.toStdString();
    const std::string table = table_.toStdString();
    // The kind is fixed when the change is asked for; the load() that follows reads whichever tab
    // is shown by then.
    const DifferenceKind kind = kind_;
    jobs_.run(
        [client, runID, project, table, kind, keys = std::move(keys.values), included](std::stop_token stop) {
            return setRowsIncluded(client, runID, project, table, kind, keys, included, stop);
        },
        [this](Outcome<RowsIncluded> outcome) {
            const bool took = outcome.ok();
            if (took) {
                excludedEverywhere_ = outcome.value().excluded;
                error_.reset();
            } else {
                error_ = errorMessageText(outcome.error());
            }
            shown_.notify();
            // Emitted after the new total is stored and notified, so a listener that reads this
            // model back finds the updated figure.
            if (took)
                emit inclusionChanged();
            load();
        });
}

QStringList RowReviewModel::tabTitles() const
{
    QStringList out;
    for (std::size_t i = 0; i < allDifferenceKinds.size(); ++i)
        out << comparetext::tabTitle(allDifferenceKinds[i], counts_[i]);
    return out;
}

QString RowReviewModel::positionText() const
{
    if (!page_ || page_->kept < 1)
        return {};
    // At offset 200 with 250 kept this gives 201 to min(250, 300) = 250, so a short last page ends
    // at the true count.
    return comparetext::positionText(offset_ + 1, std::min(page_->kept, offset_ + kPageSize), page_->kept, page_->found);
}

QString RowReviewModel::rangeText() const
{
    if (!page_ || page_->kept < 1)
        return {};
    return comparetext::rangeText(offset_ + 1, std::min(page_->kept, offset_ + kPageSize), page_->kept);
}

QString RowReviewModel::listingNote() const
{
    if (!page_ || page_->kept >= page_->found)
        return {};
    return comparetext::listingNote(page_->found, page_->kept);
}

QString RowReviewModel::exclusionText() const
{
    return comparetext::exclusionText(excludedEverywhere_);
}

QString RowReviewModel::emptyText() const
{
    if (page_ && !page_->rows.empty())
        return {};
    return comparetext::emptyReviewText(loading(), table_);
}

QStringList RowReviewModel::keyColumns() const
{
    QStringList out;
    if (page_)
        for (const std::string& name : page_->keyColumns)
            out << QString::fromStdString(name);
    return out;
}

QStringList RowReviewModel::valueHeaders() const
{
    QStringList out;
    if (page_)
        for (const QString& name : reviewtext::valueColumns(*page_))
            out << name.toUpper();
    return out;
}

QString RowReviewModel::gridIdentity() const
{
    // The second page of a kind ends in "#100", so a change of either kind or page gives a
    // different string.
    return QString::fromLatin1(json::toText(kind_).data(), static_cast<qsizetype>(json::toText(kind_).size())) + u'#' + QString::number(offset_);
}

} // namespace pindrel
