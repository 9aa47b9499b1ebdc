/*
 * Gives each constructed column a fresh random id, which its copies keep, and takes the title's
 * side from the kind alone.
 */
#include "design/kit/ColumnSpec.h"

namespace pindrel {

ColumnSpec::ColumnSpec(QString title_, std::optional<double> width_, ColumnKind kind_)
    : id(QUuid::createUuid()), title(std::move(title_)), width(width_), kind(kind_)
{
}

int ColumnSpec::alignment() const { return int(titleAlignment(kind)); }

Qt::Alignment titleAlignment(ColumnKind kind)
{
    return kind == ColumnKind::numeric ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace pindrel
