/*
 * Builds the zone menu by walking one ordered list of candidates and keeping the first occurrence
 * of each, so position in the walk alone decides the menu order. zonesFrom holds that rule and
 * reads nothing from the system; zones feeds it Qt's data.
 */
#include "features/schedules/wizard/TimeZones.h"

#include <QSet>
#include <QTimeZone>

namespace pindrel::scheduletext {

QStringList zonesFrom(const QString& current, const QStringList& database)
{
    QStringList walk{current,
                     QStringLiteral("America/New_York"),
                     QStringLiteral("America/Chicago"),
                     QStringLiteral("America/Denver"),
                     QStringLiteral("America/Los_Angeles"),
                     QStringLiteral("UTC"),
                     QStringLiteral("Europe/London"),
                     QStringLiteral("Europe/Berlin"),
                     QStringLiteral("Asia/Tokyo"),
                     QStringLiteral("Australia/Sydney")};
    walk += database;
    QStringList kept;
    QSet<QString> seen;
    for (const QString& zone : walk) {
        // An empty current zone is dropped rather than listed blank. With current "UTC", UTC stays
        // on top and its later copies are skipped.
        if (zone.isEmpty() || seen.contains(zone))
            continue;
        seen.insert(zone);
        kept << zone;
    }
    return kept;
}

const QStringList& zones()
{
    // Initialised once, even when first calls race; a system zone changed later does not reorder
    // the list in this process.
    static const QStringList list = [] {
        QStringList database;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
            database << QString::fromUtf8(id);
        return zonesFrom(QString::fromUtf8(QTimeZone::systemTimeZoneId()), database);
    }();
    return list;
}

} // namespace pindrel::scheduletext
