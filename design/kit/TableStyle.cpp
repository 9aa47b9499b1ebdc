/*
 * Maps column kinds, emphases and row states to the theme's fonts and colours, and composes a
 * row's spoken name. Nothing is stored, so callers must ask again after a theme change.
 */
#include "design/kit/TableStyle.h"

namespace pindrel {

QFont cellFont(ColumnKind kind, const Typography& type)
{
    switch (kind) {
    case ColumnKind::identifier: return type.mono;
    case ColumnKind::numeric: return type.numeric;
    case ColumnKind::text:
    case ColumnKind::control: return type.body;
    }
    // Reached when a number cast to ColumnKind matches no enumerator.
    return type.body;
}

QColor cellColor(CellEmphasis emphasis, const std::optional<QColor>& tint, const Palette& palette)
{
    if (tint)
        return *tint;
    switch (emphasis) {
    case CellEmphasis::primary: return palette.textPrimary;
    case CellEmphasis::secondary: return palette.textSecondary;
    case CellEmphasis::tertiary: return palette.textTertiary;
    }
    return palette.textPrimary;
}

QColor rowBackground(bool selected, bool hovering, bool striped, const Palette& palette)
{
    if (selected)
        return palette.rowSelected;
    if (hovering)
        return palette.rowHover;
    if (striped)
        return palette.rowStripe;
    return Qt::transparent;
}

// Blank texts are dropped but kept ones are not trimmed: "A", " " and "B" give "A, B", without an
// empty pause between commas.
QString rowAccessibleName(const QStringList& cellTexts)
{
    QStringList parts;
    for (const QString& text : cellTexts)
        if (!text.trimmed().isEmpty())
            parts << text;
    return parts.join(QLatin1String(", "));
}

} // namespace pindrel
