/*
 * Opens the table rules to QML and turns its loosely typed values into the kit's own types. Column
 * lists arrive as variants, pass through columnsFrom() and go on to the width functions, while the
 * font, colour and name methods forward to free functions of the same name. The object also
 * observes whether accessibility is active and publishes that as a property.
 */
#include "design/kit/TableKit.h"

#include "design/env/DesignSingleton.h"
#include "design/kit/ColumnWidths.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/MiddleTruncation.h"
#include "design/kit/TableStyle.h"

#include <QFontMetricsF>

#include <algorithm>

namespace pindrel {

std::vector<ColumnSpec> columnsFrom(const QVariantList& list)
{
    std::vector<ColumnSpec> columns;
    columns.reserve(size_t(list.size()));
    // The type must match exactly, with no conversion. Skipped entries leave no gap: a list of
    // column, string, column gives two columns, and so two widths rather than three.
    for (const QVariant& value : list)
        if (value.metaType() == QMetaType::fromType<ColumnSpec>())
            columns.push_back(value.value<ColumnSpec>());
    return columns;
}

// The starting state is read here, since the observer is told only of later changes.
TableKit::TableKit(QObject* parent) : QObject(parent), accessibilityActive_(readerListening())
{
    QAccessible::installActivationObserver(this);
}

// Qt keeps a plain pointer to the observer, so it must be removed before the object goes.
TableKit::~TableKit() { QAccessible::removeActivationObserver(this); }

TableKit* TableKit::of(QQmlEngine& engine) { return designSingleton<TableKit>(engine, "TableKit"); }

void TableKit::accessibilityActiveChanged(bool active)
{
    if (active == accessibilityActive_)
        return;
    accessibilityActive_ = active;
    // The call without an argument is the signal; the overload with a bool is the observer
    // callback being run.
    emit accessibilityActiveChanged();
}

ColumnSpec TableKit::column(const QVariantMap& fields) const
{
    std::optional<double> width;
    const QVariant w = fields.value(QStringLiteral("width"));
    // A width that is absent, undefined or null stays unset, which makes the column flexible,
    // instead of turning into a width of 0.
    if (w.isValid() && !w.isNull() && w.canConvert<double>())
        width = w.toDouble();
    ColumnSpec spec(fields.value(QStringLiteral("title")).toString(), width,
                    ColumnKind(fields.value(QStringLiteral("kind"), int(ColumnKind::text)).toInt()));
    spec.role = fields.value(QStringLiteral("role")).toString();
    spec.narrows = fields.value(QStringLiteral("narrows")).toBool();
    // A missing or negative minimum becomes 0, so -5 gives 0.
    spec.least = std::max(0.0, fields.value(QStringLiteral("least")).toDouble());
    spec.emphasis = CellEmphasis(fields.value(QStringLiteral("emphasis"), int(CellEmphasis::primary)).toInt());
    return spec;
}

QVariantList TableKit::widths(const QVariantList& columns, double width, double leadingInset,
                              const Metrics& metrics) const
{
    QVariantList list;
    for (double w : columnWidths(columnsFrom(columns), width, leadingInset, metrics))
        list.push_back(w);
    return list;
}

double TableKit::narrowest(const QVariantList& columns, double leadingInset, const Metrics& metrics) const
{
    return narrowestTableWidth(columnsFrom(columns), leadingInset, metrics);
}

QString TableKit::elideMiddle(const QString& text, const QFont& font, double width) const
{
    return pindrel::elideMiddle(text, width, QFontMetricsF(font));
}

// The qualified name matters: a plain cellFont(kind, type) would find this method and call itself
// without end.
QFont TableKit::cellFont(ColumnKind kind, const Typography& type) const { return pindrel::cellFont(kind, type); }

QColor TableKit::cellColor(CellEmphasis emphasis, bool tinted, const QColor& tint, const Palette& palette) const
{
    // QML passes a flag beside the colour; here they become one optional, so the tint has no
    // effect while the flag is off.
    return pindrel::cellColor(emphasis, tinted ? std::optional(tint) : std::nullopt, palette);
}

QColor TableKit::rowBackground(bool selected, bool hovering, bool striped, const Palette& palette) const
{
    return pindrel::rowBackground(selected, hovering, striped, palette);
}

QString TableKit::rowAccessibleName(const QStringList& cellTexts) const
{
    return pindrel::rowAccessibleName(cellTexts);
}

QString TableKit::cellText(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

} // namespace pindrel
