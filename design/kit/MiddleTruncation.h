#pragma once
// One-line text shortened in the middle: the beginning and the end stay visible around an ellipsis.

#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <functional>

namespace pindrel {

/// The width a text takes when drawn.
using TextMeasure = std::function<double(QStringView)>;

/// `text` on one line (line breaks and tabs become spaces), unchanged when it fits in `width`; otherwise
/// as many whole characters from both ends as fit around "…", the beginning keeping the odd one. Empty
/// when not even the ellipsis fits. A width that is not a number counts as 0.
QString elideMiddle(const QString& text, double width, const TextMeasure& measure);
QString elideMiddle(const QString& text, double width, const QFontMetricsF& metrics);

} // namespace pindrel
