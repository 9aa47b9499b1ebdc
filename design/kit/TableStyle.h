#pragma once
// The fonts and colours of the data table kit, chosen from the theme.

#include "design/kit/ColumnSpec.h"
#include "design/theme/Palette.h"
#include "design/theme/Typography.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <optional>

namespace pindrel {

/// `mono` for identifiers, `numeric` for numbers, `body` for text and controls.
QFont cellFont(ColumnKind kind, const Typography& type);
/// The tint whenever one is given; otherwise the text colour of the emphasis.
QColor cellColor(CellEmphasis emphasis, const std::optional<QColor>& tint, const Palette& palette);
/// Selected wins over hover, hover over the stripe; otherwise transparent, so the panel shows through.
QColor rowBackground(bool selected, bool hovering, bool striped, const Palette& palette);
/// What a screen reader says for a row: its non-empty cell texts in order.
QString rowAccessibleName(const QStringList& cellTexts);

} // namespace pindrel
