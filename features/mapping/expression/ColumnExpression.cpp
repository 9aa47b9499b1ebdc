#include "features/mapping/expression/ColumnExpression.h"

#include "records/json/JsonRead.h"

namespace pindrel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

ColumnExpression::ColumnExpression(QObject* parent) : QObject(parent) {}

ColumnExpression::~ColumnExpression() = default;

void ColumnExpression::setMapping(QObject* mapping)
{
    auto* model = qobject_cast<MappingModel*>(mapping);
    if (model == model_)
        return;
    model_ = model;
    handle_ = model_ ? std::make_unique<EngineHandle>(model_->client()) : nullptr;
    emit mappingChanged();
}

void ColumnExpression::open(const QString& table, const QString& column)
{
    table_ = table;
    column_ = column;
    available_ = false;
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
            if (q(pair.sourceTable) != table)
                continue;
            filter_ = q(pair.filter);
            for (const ColumnPair& c : pair.columns)
                if (q(c.sourceColumn) == column) {
                    sourceType_ = q(c.sourceType);
                    targetType_ = q(c.targetType);
                    expression_ = q(c.expression);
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
