#pragma once
// The table grid's rows: one per table pair the mapping model lets through its search and filter, with
// every cell's text worked out, and the header's counts. It keeps no copy of the mapping: it re-reads the
// model whenever that changes, and every edit goes to the model.

#include "features/mapping/model/MappingModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class TablePairRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The editor's MappingModel.
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping WRITE setMapping NOTIFY mappingChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY headerChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY headerChanged)
    Q_PROPERTY(double selectedCount READ selectedCount NOTIFY headerChanged)
    Q_PROPERTY(double warningCount READ warningCount NOTIFY headerChanged)
    Q_PROPERTY(double errorCount READ errorCount NOTIFY headerChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY headerChanged)
    Q_PROPERTY(QString resetMessage READ resetMessage NOTIFY headerChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY headerChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY headerChanged)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY headerChanged)
    Q_PROPERTY(QStringList filterTitles READ filterTitles CONSTANT)

public:
    enum Role {
        SelectRole = Qt::UserRole + 1, // { on, paired, table }
        NumberRole,
        SourceTableRole,
        TargetRole,  // { table, current, detail, choices, emptyMessage }
        ColumnsRole,
        RowsRole,
        FilterRole,  // { set, help }
        StatusRole_, // { text, role, symbol, help }
        RereadRole,  // the source table
    };

    explicit TablePairRows(QObject* parent = nullptr);

    MappingModel* mapping() const { return model_; }
    void setMapping(MappingModel* mapping);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString countText() const;
    bool hasSummary() const;
    double selectedCount() const;
    double warningCount() const;
    double errorCount() const;
    bool busy() const;
    QString resetMessage() const;
    int selectedRow() const;
    QString search() const;
    void setSearch(const QString& text);
    int filterIndex() const;
    void setFilterIndex(int index);
    static QStringList filterTitles();

    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void toggle(const QString& table);
    Q_INVOKABLE void selectAll(bool selected);
    Q_INVOKABLE void chooseTarget(const QString& table, const QString& target);
    Q_INVOKABLE void rediscover(const QString& table);
    Q_INVOKABLE void resetAll();

signals:
    void mappingChanged();
    void headerChanged();

private:
    void refresh();

    QPointer<MappingModel> model_;
    std::vector<TablePair> pairs_;
};

} // namespace pindrel
