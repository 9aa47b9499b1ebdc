#pragma once
// One column of a data table: its title, an optional fixed width and its kind, which sets the title's
// alignment and the font of its cells. Two specs built alike are still two columns (each has its own id).

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

namespace ColumnKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(ColumnKind)
// The capitalised names are how QML reaches the values (its enumerators must start upper-case).
enum class ColumnKind { text, identifier, numeric, control, Text = text, Identifier = identifier, Numeric = numeric, Control = control };
Q_ENUM_NS(ColumnKind)
} // namespace ColumnKinds

using ColumnKinds::ColumnKind;

/// How strongly a cell's text stands out, when no tint is given.
namespace CellEmphases {
Q_NAMESPACE
QML_NAMED_ELEMENT(CellEmphasis)
enum class CellEmphasis { primary, secondary, tertiary, Primary = primary, Secondary = secondary, Tertiary = tertiary };
Q_ENUM_NS(CellEmphasis)
} // namespace CellEmphases

using CellEmphases::CellEmphasis;

struct ColumnSpec {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasWidth READ hasWidth CONSTANT)
    /// The fixed width in points; 0 for a flexible column.
    Q_PROPERTY(double width READ fixedWidth CONSTANT)
    Q_PROPERTY(pindrel::ColumnKinds::ColumnKind kind MEMBER kind CONSTANT)
    /// The model role a `DataTable` shows in this column (empty for a standalone header).
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    /// A fixed column of names or figures whose texts elide: it gives up part of its width in a narrow table.
    Q_PROPERTY(bool narrows MEMBER narrows CONSTANT)
    /// The width a flexible column needs at the least before its table scrolls sideways.
    Q_PROPERTY(double least MEMBER least CONSTANT)
    /// The emphasis of the column's text cells in a `DataTable`.
    Q_PROPERTY(pindrel::CellEmphases::CellEmphasis emphasis MEMBER emphasis CONSTANT)
    /// Where the title sits in its frame: trailing for numbers, leading for every other kind.
    Q_PROPERTY(int alignment READ alignment CONSTANT)
public:
    ColumnSpec(QString title, std::optional<double> width, ColumnKind kind);
    ColumnSpec() : ColumnSpec({}, std::nullopt, ColumnKind::text) {}

    QUuid id;
    QString title;
    std::optional<double> width;
    ColumnKind kind = ColumnKind::text;
    QString role;
    bool narrows = false;
    double least = 0;
    CellEmphasis emphasis = CellEmphasis::primary;

    bool hasWidth() const { return width.has_value(); }
    double fixedWidth() const { return width.value_or(0.0); }
    int alignment() const;
};

/// Qt::AlignRight for `numeric`, Qt::AlignLeft otherwise.
Qt::Alignment titleAlignment(ColumnKind kind);

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::ColumnSpec)
