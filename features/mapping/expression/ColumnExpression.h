#pragma once
// What the column grid hands the expression editor for one column pair: the source endpoint it evaluates
// on, the pair's table, types, filter and current expression, and an engine handle on the mapping model's
// client. Taken when the editor opens; Save writes the text back to that table and column.

#include "client/core/EngineHandle.h"
#include "features/mapping/model/MappingModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pindrel {

class ColumnExpression : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The editor's MappingModel.
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping WRITE setMapping NOTIFY mappingChanged)
    /// An EngineHandle on the mapping model's client, for the editor's evaluator.
    Q_PROPERTY(pindrel::EngineHandle* engine READ engine NOTIFY mappingChanged)
    /// The source connection and database are both chosen: the editor can evaluate.
    Q_PROPERTY(bool available READ available NOTIFY opened)
    Q_PROPERTY(QString table READ table NOTIFY opened)
    Q_PROPERTY(QString column READ column NOTIFY opened)
    Q_PROPERTY(QString connectionId READ connectionId NOTIFY opened)
    Q_PROPERTY(QString database READ database NOTIFY opened)
    Q_PROPERTY(QString sourceType READ sourceType NOTIFY opened)
    Q_PROPERTY(QString targetType READ targetType NOTIFY opened)
    Q_PROPERTY(QString filter READ filter NOTIFY opened)
    /// The source connection's engine wire name ("mysql_8"): how the editor's chips quote the column.
    Q_PROPERTY(QString sourceEngine READ sourceEngine NOTIFY opened)
    Q_PROPERTY(QString expression READ expression NOTIFY opened)

public:
    explicit ColumnExpression(QObject* parent = nullptr);
    ~ColumnExpression() override;

    MappingModel* mapping() const { return model_; }
    void setMapping(MappingModel* mapping);
    EngineHandle* engine() const { return handle_.get(); }

    bool available() const { return available_; }
    QString table() const { return table_; }
    QString column() const { return column_; }
    QString connectionId() const { return connectionId_; }
    QString database() const { return database_; }
    QString sourceType() const { return sourceType_; }
    QString targetType() const { return targetType_; }
    QString filter() const { return filter_; }
    QString sourceEngine() const { return sourceEngine_; }
    QString expression() const { return expression_; }

    /// Takes the inputs of this column pair as the mapping holds them now.
    Q_INVOKABLE void open(const QString& table, const QString& column);
    /// Stores `text` as the expression of the column pair last opened.
    Q_INVOKABLE void save(const QString& text);

signals:
    void mappingChanged();
    void opened();

private:
    QPointer<MappingModel> model_;
    std::unique_ptr<EngineHandle> handle_;
    bool available_ = false;
    QString table_, column_, connectionId_, database_, sourceType_, targetType_, filter_, sourceEngine_, expression_;
};

} // namespace pindrel
