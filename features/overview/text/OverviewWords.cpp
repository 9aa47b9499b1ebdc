/*
 * Builds the two dashboard values that are computed rather than stored: the brand colour and the
 * destination cards. Each card is packed by destination() into a map that views read by key.
 */
#include "features/overview/text/OverviewWords.h"

#include "design/theme/Brand.h"

#include <QVariantMap>

namespace pindrel {
namespace {

QVariantMap destination(const char* title, const char* detail, const char* symbol, const char* tint, const char* key)
{
    // All five parameters have the same type, so swapped arguments would still compile; keep the
    // order title, detail, symbol, tint, key.
    return {{QStringLiteral("title"), QString::fromUtf8(title)},   {QStringLiteral("detail"), QString::fromUtf8(detail)},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)}, {QStringLiteral("tint"), QString::fromUtf8(tint)},
            {QStringLiteral("key"), QString::fromUtf8(key)}};
}

} // namespace

QColor OverviewWords::brandOrange() const { return Brand::orange(); }

QVariantList OverviewWords::destinations() const
{
    // A card's key is separate from its title: "Reconcile" carries "reconciliations".
    return {destination("Compare", "Find schema and data differences across any environment.", "arrow.left.arrow.right",
                        "info", "compare"),
            destination("Reconcile", "Safely apply changes with operator control and audit trails.",
                        "wrench.and.screwdriver", "warn", "reconciliations"),
            destination("Change capture", "Continuously capture and replicate changes.",
                        "antenna.radiowaves.left.and.right", "accent", "cdc"),
            destination("Schedule", "Automate comparisons and reconciliations on your schedule.", "calendar", "ok",
                        "schedules")};
}

} // namespace pindrel
