#pragma once
// The new-snapshot wizard's last step: the engine's preflight of the request and the typed confirmation
// of a destructive copy. A preflight counts only for the request it answered.

#include "features/snapshots/wizard/SnapshotEndpointsModel.h"
#include "features/snapshots/wizard/SnapshotScopeModel.h"
#include "records/snapshots/AdHocSnapshot.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace pindrel {

class SnapshotConfirmModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
    Q_PROPERTY(QString confirm READ confirmText WRITE setConfirm NOTIFY confirmChanged)
    // What the preflight says, with what the ends and the mode add to it.
    Q_PROPERTY(bool hasPreflight READ hasPreflight NOTIFY preflightChanged)
    Q_PROPERTY(QVariantList whatRows READ whatRows NOTIFY preflightChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY preflightChanged)
    Q_PROPERTY(bool showsBlastRadius READ showsBlastRadius NOTIFY preflightChanged)
    Q_PROPERTY(QString destructiveSummary READ destructiveSummaryText NOTIFY preflightChanged)
    Q_PROPERTY(QString leftAlone READ leftAlone NOTIFY preflightChanged)
    Q_PROPERTY(QString targetIdentifier READ targetIdentifier NOTIFY preflightChanged)
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY preflightChanged)
    Q_PROPERTY(QStringList notes READ notes NOTIFY preflightChanged)
    Q_PROPERTY(QString moreNotes READ moreNotes NOTIFY preflightChanged)

public:
    SnapshotConfirmModel(const SnapshotEndpointsModel* ends, const SnapshotScopeModel* scope, QObject* parent = nullptr);

    const std::optional<AdHocPreflight>& preflight() const { return preflight_; }
    /// The engine's answer to `request` (sent without the typed confirmation).
    void setPreflight(AdHocPreflight preflight, AdHocSnapshotRequest request);
    void clearPreflight();
    /// A runnable preflight that answered exactly this request.
    bool answers(const AdHocSnapshotRequest& request) const;

    QString confirmText() const { return QString::fromStdString(confirm_); }
    const std::string& confirm() const { return confirm_; }
    void setConfirm(const QString& text);
    /// The typed confirmation is asked for: a destructive mode, or a preflight that says destructive.
    bool needsConfirmation() const;
    bool confirmationSatisfied() const;

    bool hasPreflight() const { return preflight_.has_value(); }
    QVariantList whatRows() const;
    QString problemText() const;
    /// The blast radius and its confirmation field: whenever the confirmation is asked for.
    bool showsBlastRadius() const { return preflight_ && needsConfirmation(); }
    QString destructiveSummaryText() const;
    QString leftAlone() const;
    QString targetIdentifier() const;
    QStringList warnings() const;
    QStringList notes() const;
    QString moreNotes() const;

signals:
    void confirmChanged();
    void preflightChanged();

private:
    const SnapshotEndpointsModel* ends_;
    const SnapshotScopeModel* scope_;
    std::optional<AdHocPreflight> preflight_;
    /// The request the preflight answered.
    AdHocSnapshotRequest preflightFor_;
    std::string confirm_;
};

} // namespace pindrel
