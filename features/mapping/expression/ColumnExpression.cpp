/*
 * Copies one column pair's inputs out of the mapping model for QML to read, and sends the edited
 * text back through the model. The order is setMapping, open, save, because save writes to the
 * table and column that the last open stored. The copies do not follow later model changes until
 * open runs again.
 */
#include "features/mapping/expression/ColumnExpression.h"

#include "records/json/JsonRead.h"

namespace pindrel {

ColumnExpression::ColumnExpression(QObject* parent) : QObject(parent) {}

ColumnExpression::~ColumnExpression() = default;

void ColumnExpression::setMapping(MappingModel* mapping)
{
    if (mapping == model_)
        return;
    model_ = mapping;
    // The handle is built on this model's client, so it is replaced along with the model and
    // before the signal that makes QML read engine again.
    handle_ = model_ ? std::make_unique<EngineHandle>(model_->client()) : nullptr;
    emit mappingChanged();
}

void ColumnExpression::open(const QString& table, const QString& column)
{
    table_ = table;
    column_ = column;
    available_ = false;
    // Cleared first, so that a column missing from the mapping does not show the types or
    // expression of the one opened before.
    connectionId_ = database_ = sourceType_ = targetType_ = filter_ = sourceEngine_ = expression_ = QString();
    if (model_) {
        const auto& id = model_->sourceConnectionID();
        const auto& database = model_->sourceDatabase();
        available_ = id && database;
        connectionId_ = id.value_or(QString());
        database_ = database.value_or(QString());
        const std::string_view engine = json::toText(model_->engine(connectionId_));
        sourceEngine_ = QString::fromUtf8(engine.data(), static_cast<qsizetype>(engine.size()));
        for (const TablePair& pair : model_->mapping().pairs) {
            if (QString::fromStdString(pair.sourceTable) != table)
                continue;
            // The filter belongs to the table pair, so it is set even when the column is not found
            // below.
            filter_ = QString::fromStdString(pair.filter);
            for (const ColumnPair& c : pair.columns)
                if (QString::fromStdString(c.sourceColumn) == column) {
                    sourceType_ = QString::fromStdString(c.sourceType);
                    targetType_ = QString::fromStdString(c.targetType);
                    expression_ = QString::fromStdString(c.expression);
                    break;
                }
            break;
        }
    }
    emit opened();
}

void ColumnExpression::save(const QString& text)
{
    if (model_)
        model_->setExpression(table_, column_, text);
}

} // namespace pindrel
