#pragma once
// What the drift banner says about a plan whose schemas moved on: its title, the summary line, the toggle,
// each difference's badge and the order the differences are listed in.

#include "design/theme/StatusRole.h"
#include "records/mapping/DriftReport.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <vector>

namespace pindrel::mappingtext {

QString driftTitle(bool blocking);
/// "2 changes can be folded in, 1 needs a decision." Counts in plain digits.
QString driftDetail(std::size_t foldable, std::size_t needDecision);
/// "Hide" while open, else "Show " and the number of differences.
QString driftToggleTitle(bool expanded, std::size_t total);

struct DriftBadge {
    QString title;
    StatusRole role = StatusRole::neutral;
};
/// BLOCKS whatever else holds, then AUTO for a change folded in, else REVIEW.
DriftBadge driftBadge(const Drift& drift);

/// The differences as listed: every one that needs a decision, then every one that can be folded in, each
/// group in report order.
std::vector<Drift> driftListOrder(const DriftReport& report);

/// What the banner view reads: blocking, title, detail, total, canApply and rows ({badge, role, side,
/// detail}, in list order).
QVariantMap driftBannerValue(const DriftReport& report);

} // namespace pindrel::mappingtext

namespace pindrel {

/// The banner's texts that depend on its own state, for the view.
class DriftWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString toggleTitle(bool expanded, int total)
    {
        return mappingtext::driftToggleTitle(expanded, total < 0 ? 0 : static_cast<std::size_t>(total));
    }
};

} // namespace pindrel
