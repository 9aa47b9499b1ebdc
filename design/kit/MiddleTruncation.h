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
/// The same, for a text whose one-line form is known to take `lineWidth`.
QString elideMiddle(const QString& text, double width, double lineWidth, const QFontMetricsF& metrics);

/// `text` with its line breaks and tabs as spaces.
QString oneLine(const QString& text);
/// Whether `text` fits in `width` without being measured: short Latin text far narrower than the width.
bool fitsUnmeasured(const QString& text, double width, const QFontMetricsF& metrics);
/// The width of `text` by `metrics`: the kit measures a text apart from drawing it only through here.
double measuredWidth(const QFontMetricsF& metrics, const QString& text);
/// How many texts the kit has measured apart from drawing them (for tests).
quint64 textsMeasured();

} // namespace pindrel
