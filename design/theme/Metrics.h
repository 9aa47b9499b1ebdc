/*
 * Holds the fixed spacing, corner, height and line sizes as a Qt gadget, so C++ reads plain fields
 * and QML reads the same numbers as constant properties. The numbers live in the member
 * initialisers, so a default-constructed value already is the standard scale, and one shared
 * instance of it is handed out by reference.
 */
#pragma once
// The one spacing and size scale, in points.

#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace pindrel {

struct Metrics {
    Q_GADGET
    QML_VALUE_TYPE(themeMetrics)
    Q_PROPERTY(double space1 MEMBER space1 CONSTANT)
    Q_PROPERTY(double space2 MEMBER space2 CONSTANT)
    Q_PROPERTY(double space3 MEMBER space3 CONSTANT)
    Q_PROPERTY(double space4 MEMBER space4 CONSTANT)
    Q_PROPERTY(double space5 MEMBER space5 CONSTANT)
    Q_PROPERTY(double space6 MEMBER space6 CONSTANT)
    Q_PROPERTY(double space7 MEMBER space7 CONSTANT)
    Q_PROPERTY(double space8 MEMBER space8 CONSTANT)
    Q_PROPERTY(double radiusSmall MEMBER radiusSmall CONSTANT)
    Q_PROPERTY(double radiusMedium MEMBER radiusMedium CONSTANT)
    Q_PROPERTY(double radiusLarge MEMBER radiusLarge CONSTANT)
    Q_PROPERTY(double radiusXLarge MEMBER radiusXLarge CONSTANT)
    Q_PROPERTY(double rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(double rowHeightCompact MEMBER rowHeightCompact CONSTANT)
    Q_PROPERTY(double headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(double controlHeight MEMBER controlHeight CONSTANT)
    Q_PROPERTY(double controlHeightSmall MEMBER controlHeightSmall CONSTANT)
    Q_PROPERTY(double hairline MEMBER hairline CONSTANT)
public:
    // The steps widen as they grow: 2 apart up to 8, then 4 apart up to 16, then 8 apart up to 32.
    double space1 = 2;
    double space2 = 4;
    double space3 = 6;
    double space4 = 8;
    double space5 = 12;
    double space6 = 16;
    double space7 = 24;
    double space8 = 32;
    double radiusSmall = 5;
    double radiusMedium = 8;
    double radiusLarge = 12;
    double radiusXLarge = 16;
    double rowHeight = 30;
    double rowHeightCompact = 24;
    double headerHeight = 28;
    double controlHeight = 28;
    double controlHeightSmall = 22;
    double hairline = 1;

    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference; C++ makes this initialisation thread-safe.
    static const Metrics& standard()
    {
        static const Metrics metrics;
        return metrics;
    }

    friend bool operator==(const Metrics&, const Metrics&) = default;
};

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::Metrics)
