#pragma once
// The row review of one comparison table: its differing rows a page of 100 at a time, one kind at a time,
// and the include marks a later reconciliation follows. The marks live in the engine: after every change
// the page is read again, so what is shown is always the engine's.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/comparisons/review/ReviewRows.h"
#include "features/runs/engine/GroupNotifier.h"
#include "records/comparisons/ComparisonRows.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace pindrel {

class RowReviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The comparisons model opens a review for a table.")
    Q_PROPERTY(QString table READ table CONSTANT)
    /// 0 update, 1 insert, 2 delete.
    Q_PROPERTY(int kind READ kindIndex NOTIFY kindChanged)
    Q_PROPERTY(int offset READ offset NOTIFY placeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY placeChanged)
    Q_PROPERTY(bool canGoOn READ canGoOn NOTIFY pageChanged)
    /// The tabs' labels, "To be updated (1,204)", in kind order.
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(QString positionText READ positionText NOTIFY pageChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY pageChanged)
    Q_PROPERTY(QString listingNote READ listingNote NOTIFY pageChanged)
    Q_PROPERTY(QString exclusionText READ exclusionText NOTIFY exclusionChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY pageChanged)
    Q_PROPERTY(QStringList keyColumns READ keyColumns NOTIFY pageChanged)
    /// The value columns' names upper-cased, as the first header row shows them.
    Q_PROPERTY(QStringList valueHeaders READ valueHeaders NOTIFY pageChanged)
    Q_PROPERTY(bool showsSource READ showsSourceSide NOTIFY kindChanged)
    Q_PROPERTY(bool showsTarget READ showsTargetSide NOTIFY kindChanged)
    /// Changes with the kind and the page, so the grid starts again at its top left.
    Q_PROPERTY(QString gridIdentity READ gridIdentity NOTIFY placeChanged)
    Q_PROPERTY(pindrel::ReviewRows* rows READ rows CONSTANT)

public:
    static constexpr std::int64_t kPageSize = 100;
    using Counts = std::array<std::int64_t, 3>;

    RowReviewModel(DaemonClient client, QString project, QString runID, QString table, Counts counts,
                   QObject* parent = nullptr);

    QString table() const { return table_; }
    DifferenceKind kind() const { return kind_; }
    int kindIndex() const { return static_cast<int>(kind_); }
    int offset() const { return static_cast<int>(offset_); }
    bool loading() const { return inFlight_ > 0; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    const std::optional<ComparisonRowPage>& page() const { return page_; }
    bool hasPage() const { return page_.has_value(); }
    std::int64_t excludedEverywhere() const { return excludedEverywhere_; }
    bool canGoBack() const { return offset_ > 0; }
    bool canGoOn() const { return page_ && offset_ + kPageSize < page_->kept; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void loadIfNeeded();
    /// Every choice of a tab, the one shown included, goes back to the first page.
    Q_INVOKABLE void show(int kind);
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    /// Includes or excludes the row at `index` of the page, by its key alone.
    Q_INVOKABLE void setRow(int index, bool included);
    /// Includes or excludes every row of this table and kind.
    Q_INVOKABLE void setAll(bool included);

    QStringList tabTitles() const;
    QString positionText() const;
    QString rangeText() const;
    QString listingNote() const;
    QString exclusionText() const;
    QString emptyText() const;
    QStringList keyColumns() const;
    QStringList valueHeaders() const;
    bool showsSourceSide() const { return showsSource(kind_); }
    bool showsTargetSide() const { return showsTarget(kind_); }
    QString gridIdentity() const;
    ReviewRows* rows() { return &rows_; }

signals:
    /// The tab shown.
    void kindChanged();
    /// The tab and the page within it.
    void placeChanged();
    void loadingChanged();
    void errorChanged();
    /// The page read, and the texts worked out from it.
    void pageChanged();
    void exclusionChanged();
    /// The engine took an include or exclude: the comparison's own counts have moved with it.
    void inclusionChanged();

private:
    /// The one path to the engine's include route. A single row always travels as a one-key list; only
    /// `setAll` sends the empty list, which the engine reads as every row.
    struct Keys {
        std::vector<std::string> values;
    };
    void change(Keys keys, bool included);

    DaemonClient client_;
    QString project_;
    QString runID_;
    QString table_;
    Counts counts_;
    DifferenceKind kind_ = DifferenceKind::update;
    std::int64_t offset_ = 0;
    int inFlight_ = 0;
    std::optional<QString> error_;
    std::optional<ComparisonRowPage> page_;
    std::int64_t excludedEverywhere_ = 0;
    ReviewRows rows_;
    GroupNotifier shown_{this, {&RowReviewModel::kindChanged, &RowReviewModel::placeChanged, &RowReviewModel::loadingChanged,
                                &RowReviewModel::errorChanged, &RowReviewModel::pageChanged, &RowReviewModel::exclusionChanged}};
    EngineJobs jobs_{this};
};

} // namespace pindrel
