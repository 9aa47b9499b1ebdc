#pragma once
// How the connections list words its state: a row's health cell, the failed load, the count beside the title
// and the engine being down.

#include "design/theme/StatusRole.h"
#include "features/connections/list/ConnectionHealth.h"

#include <QString>

namespace pindrel::connectiontext {

/// What the health cell of a row shows.
struct HealthLook {
    QString title;
    StatusRole role = StatusRole::neutral;
    /// Empty for none.
    QString symbol;
    /// The text beside the pill ("12 ms · 3m ago", "never reached"); empty for none.
    QString detail;
    /// The pill's hover text (the failure reason); empty for none.
    QString help;
    /// The detail is a remark in the caption style rather than a figure.
    bool detailIsRemark = false;
};

HealthLook healthLook(const ConnectionHealth& health);

/// The list could not be read and the engine gave no description.
QString loadFailed();
/// "Connection" for one, else "Connections".
QString countLabel(qsizetype connections);
/// A failed check of a server that gave no reason, in the list and in the editor.
QString unreachable();
/// `engineDown` is the engine monitor's sentence.
QString engineDownNotice(const QString& engineDown);

} // namespace pindrel::connectiontext
