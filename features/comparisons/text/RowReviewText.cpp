/*
 * Builds the wording of the row review pane from counts the caller passes in. The functions hold
 * no state and do not call one another, so they can be used in any order. Counts are int64 and
 * mostly go through decimal, which groups the digits for reading.
 */
#include "RowReviewText.h"

#include "features/runs/format/RunFormat.h"

namespace pindrel::comparetext {

using runformat::decimal;

QString tabTitle(DifferenceKind kind, std::int64_t count)
{
    const std::string_view name = title(kind);
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(" (") + decimal(count)
        + u')';
}

QString positionText(std::int64_t first, std::int64_t last, std::int64_t kept, std::int64_t found)
{
    QString text = QStringLiteral("Showing ") + decimal(first) + QChar(0x2013) + decimal(last) + QStringLiteral(" of ")
        + decimal(kept);
    // With kept 2000 and found 5000 the text gains " held (5,000 found)"; with equal counts it
    // stops after the total.
    if (kept < found)
        text += QStringLiteral(" held (") + decimal(found) + QStringLiteral(" found)");
    return text;
}

QString rangeText(std::int64_t first, std::int64_t last, std::int64_t kept)
{
    return QString::number(first) + QChar(0x2013) + QString::number(last) + QStringLiteral(" of ") + decimal(kept);
}

QString listingNote(std::int64_t found, std::int64_t kept)
{
    return QStringLiteral("This table has ") + decimal(found) + QStringLiteral(" differences of this kind; the first ")
        + decimal(kept) + QStringLiteral(" are listed. A reconciliation still acts on all of them unless you exclude them.");
}

QString exclusionText(std::int64_t excluded)
{
    if (excluded < 1)
        return {};
    return QStringLiteral("\u00b7 ") + decimal(excluded) + QStringLiteral(" excluded across this comparison");
}

QString emptyReviewText(bool loading, const QString& table)
{
    return loading ? QStringLiteral("Loading\u2026") : QStringLiteral("Nothing of this kind in ") + table + u'.';
}

QString keyHeading() { return QStringLiteral("KEY"); }

} // namespace pindrel::comparetext
