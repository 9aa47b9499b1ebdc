#include "features/comparisons/review/ReviewRows.h"

#include <QVariantMap>

#include <algorithm>

namespace pindrel {

namespace reviewtext {

QString display(const RowValues& values, std::size_t index)
{
    if (index >= values.size())
        return QStringLiteral("\u2014");
    const auto& value = values[index];
    if (!value)
        return QStringLiteral("NULL");
    if (value->empty())
        return QStringLiteral("''");
    return QString::fromStdString(*value);
}

QString display(const std::optional<RowValues>& values, std::size_t index)
{
    return values ? display(*values, index) : QStringLiteral("\u2014");
}

QStringList valueColumns(const ComparisonRowPage& page)
{
    QStringList out;
    for (const std::string& column : page.columns)
        if (std::find(page.keyColumns.begin(), page.keyColumns.end(), column) == page.keyColumns.end())
            out << QString::fromStdString(column);
    return out;
}

} // namespace reviewtext

void ReviewRows::setPage(const ComparisonRowPage& page, DifferenceKind kind)
{
    beginResetModel();
    rows_ = page.rows;
    kind_ = kind;
    keyCount_ = page.keyColumns.size();
    valueIndexes_.clear();
    for (const QString& name : reviewtext::valueColumns(page)) {
        const auto at = std::find(page.columns.begin(), page.columns.end(), name.toStdString());
        valueIndexes_.push_back(static_cast<std::size_t>(at - page.columns.begin()));
    }
    endResetModel();
}

const ComparisonRow* ReviewRows::row(int index) const
{
    return index >= 0 && index < rowCount() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

int ReviewRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReviewRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComparisonRow& r = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case KeyJSONRole:
        return QString::fromStdString(r.keyJSON);
    case IncludedRole:
        return r.included;
    case KeysRole: {
        QStringList keys;
        for (std::size_t i = 0; i < keyCount_; ++i)
            keys << reviewtext::display(r.key, i);
        return keys;
    }
    case ValuesRole: {
        QVariantList values;
        for (const std::size_t j : valueIndexes_) {
            const QString source = reviewtext::display(r.source, j);
            const QString target = reviewtext::display(r.target, j);
            values << QVariantMap{{QStringLiteral("source"), source},
                                  {QStringLiteral("target"), target},
                                  {QStringLiteral("differs"), kind_ == DifferenceKind::update && source != target}};
        }
        return values;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ReviewRows::roleNames() const
{
    return {{KeyJSONRole, "keyJSON"}, {IncludedRole, "included"}, {KeysRole, "keys"}, {ValuesRole, "values"}};
}

} // namespace pindrel
