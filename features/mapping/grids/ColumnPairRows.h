#pragma once
// The column grid's rows: one per column pair of the table pair selected in the mapping model, with every
// cell's text worked out, and the header's title, count and warnings. Like the table grid's rows it keeps
// no copy of the mapping and sends every edit to the model.

#include "features/mapping/model/MappingModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ColumnPairRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping WRITE setMapping NOTIFY mappingChanged)
    Q_PROPERTY(bool hasPair READ hasPair NOTIFY headerChanged)
    Q_PROPERTY(QString table READ table NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString mappedText READ mappedText NOTIFY headerChanged)
    Q_PROPERTY(bool hasFilter READ hasFilter NOTIFY headerChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY headerChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY headerChanged)
    /// Each a map of "text", "remedy" (empty for none) and "error".
    Q_PROPERTY(QVariantList warnings READ warnings NOTIFY headerChanged)
    Q_PROPERTY(QString resetMessage READ resetMessage NOTIFY headerChanged)

public:
    enum Role {
        IncludeRole = Qt::UserRole + 1, // { on, column }
        NumberRole,
        SourceRole, // { name, type }
        TargetRole, // { column, current, detail, choices, emptyMessage }
        KeyRole,    // { on, column }
        CastRole,   // { column, cast, placeholder, help }
        ExpressionRole,
    };

    explicit ColumnPairRows(QObject* parent = nullptr);

    MappingModel* mapping() const { return model_; }
    void setMapping(MappingModel* mapping);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasPair() const { return pair_.has_value(); }
    QString table() const;
    QString title() const;
    QString mappedText() const;
    bool hasFilter() const { return pair_ && !pair_->filter.empty(); }
    QString filter() const { return pair_ ? QString::fromStdString(pair_->filter) : QString(); }
    bool busy() const { return model_ && model_->busy(); }
    QVariantList warnings() const;
    QString resetMessage() const;

    Q_INVOKABLE void setIncluded(const QString& column, bool included);
    Q_INVOKABLE void setKey(const QString& column, bool key);
    Q_INVOKABLE void chooseTarget(const QString& column, const QString& target);
    /// Ends an edit of a cast cell: stores the trimmed draft when it differs from the column's cast.
    Q_INVOKABLE void commitCast(const QString& column, const QString& draft);
    Q_INVOKABLE void setFilter(const QString& filter);
    Q_INVOKABLE void resetColumns();

signals:
    void mappingChanged();
    void headerChanged();

private:
    void refresh();
    QString emptyMessage() const;

    QPointer<MappingModel> model_;
    std::optional<TablePair> pair_;
};

} // namespace pindrel
