#pragma once
// The schema change sheet's model: asks the engine for the statements that would make one side match the
// other, applies them to the side the engine names (destructive ones only after the owner check, and only
// those marked authorised), and writes them out as a script. Its own client: planning and applying on a
// large database can take minutes.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/plans/ddl/DDLRequest.h"
#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"
#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/ChangeDirection.h"
#include "records/schemachanges/SchemaChangeReport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace pindrel {

class SchemaChangeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The engine socket; the default one until set. Set it before the first plan.
    Q_PROPERTY(QString socketPath READ socketPath WRITE setSocketPath NOTIFY socketPathChanged)
    /// The owner check (a PresenceCheck) that guards destructive statements.
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY ownerCheckChanged)
    /// The two ends, as DDLRequest::toVariant gives them.
    Q_PROPERTY(QVariantMap request READ requestValue WRITE setRequestValue NOTIFY requestChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool applying READ applying NOTIFY applyingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    /// 0 source to target, 1 target to source.
    Q_PROPERTY(int direction READ directionIndex WRITE setDirectionIndex NOTIFY directionChanged)
    Q_PROPERTY(bool includeDrops READ includeDrops WRITE setIncludeDrops NOTIFY includeDropsChanged)

    // What the sheet shows, derived from the state above.
    /// "applied", "loading", "empty", "matched" or "plan": the content area, first match wins.
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)
    Q_PROPERTY(bool hasApplyReport READ hasApplyReport NOTIFY applyReportChanged)
    Q_PROPERTY(bool showsDownload READ showsDownload NOTIFY showsDownloadChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY reportChanged)
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY reportChanged)
    Q_PROPERTY(QStringList notes READ notes NOTIFY reportChanged)
    Q_PROPERTY(QVariantList changes READ changes NOTIFY reportChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY reportChanged)
    Q_PROPERTY(QString permissionsText READ permissionsTextValue NOTIFY reportChanged)
    Q_PROPERTY(QString matchedSentence READ matchedSentenceValue NOTIFY matchedSentenceChanged)
    Q_PROPERTY(int destructiveCount READ destructiveCount NOTIFY reportChanged)
    Q_PROPERTY(QString applyBarText READ applyBarTextValue NOTIFY reportChanged)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY reportChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitleValue NOTIFY reportChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessageValue NOTIFY reportChanged)
    Q_PROPERTY(QString scriptFileName READ scriptFileNameValue NOTIFY reportChanged)
    Q_PROPERTY(bool applyComplete READ applyComplete NOTIFY applyReportChanged)
    Q_PROPERTY(QString applySummary READ applySummaryValue NOTIFY applyReportChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY applyReportChanged)

public:
    static constexpr std::chrono::seconds kTimeout{600};

    explicit SchemaChangeModel(QObject* parent = nullptr);
    SchemaChangeModel(DaemonClient client, OwnerCheck* check, QObject* parent = nullptr);

    const std::optional<SchemaChangeReport>& report() const { return report_; }
    const std::optional<ApplyReport>& applyReport() const { return applyReport_; }
    bool loading() const { return loading_; }
    bool applying() const { return applying_; }
    const std::optional<QString>& error() const { return error_; }
    ChangeDirection direction() const { return direction_; }
    bool includeDrops() const { return includeDrops_; }
    const DaemonClient& client() const { return client_; }

    void setDirection(ChangeDirection direction);
    void setIncludeDrops(bool include);
    void setOwnerCheck(OwnerCheck* check) { check_ = check; }

    /// Asks the engine for a plan for these ends with the current direction and removals.
    void plan(const DDLRequest& request);
    /// Plans again for the ends in `request`.
    Q_INVOKABLE void replan();
    /// Applies the current plan to its destination; destructive statements only after the owner check.
    Q_INVOKABLE void apply();
    /// The script of the current report; empty without one.
    Q_INVOKABLE QString scriptText() const;
    /// Writes the script where the user chose; a failure lands in `error`.
    Q_INVOKABLE bool writeScript(const QUrl& location);

    QString socketPath() const { return QString::fromStdString(client_.socketPath()); }
    void setSocketPath(const QString& path);
    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
    QVariantMap requestValue() const { return request_.toVariant(); }
    void setRequestValue(const QVariantMap& value);
    QString errorText() const { return error_.value_or(QString()); }
    int directionIndex() const { return direction_ == ChangeDirection::targetToSource ? 1 : 0; }
    void setDirectionIndex(int index);

    QString content() const;
    bool hasReport() const { return report_.has_value(); }
    bool hasApplyReport() const { return applyReport_.has_value(); }
    bool showsDownload() const;
    QString subtitle() const;
    QVariantMap counts() const;
    QStringList notes() const;
    QVariantList changes() const;
    bool canApply() const { return report_ && report_->permissions.canApply; }
    QString permissionsTextValue() const;
    QString matchedSentenceValue() const;
    int destructiveCount() const;
    QString applyBarTextValue() const;
    QString applyLabel() const;
    QString confirmTitleValue() const;
    QString confirmMessageValue() const;
    QString scriptFileNameValue() const;
    bool applyComplete() const { return applyReport_ && applyReport_->complete; }
    QString applySummaryValue() const;
    QVariantList results() const;

signals:
    // One signal per group of properties that change together, so a binding re-reads only when its group moves.
    void socketPathChanged();
    void ownerCheckChanged();
    void requestChanged();
    void directionChanged();
    void includeDropsChanged();
    void loadingChanged();
    void applyingChanged();
    void errorChanged();
    /// Everything read from the plan.
    void reportChanged();
    /// Everything read from the apply report.
    void applyReportChanged();
    // Properties read from more than one group.
    void contentChanged();
    void showsDownloadChanged();
    void matchedSentenceChanged();
    /// A plan request ended (either way).
    void planFinished();
    /// An apply ended, was refused by the owner check, or had nothing to send.
    void applyFinished();

private:
    static constexpr unsigned loadingGroup = 1, applyingGroup = 2, errorGroup = 4, reportGroup = 8,
                              applyReportGroup = 16;
    /// Emits the signals of these groups and of the properties derived from them.
    void notify(unsigned groups);
    void send(const SchemaChangeReport& report, bool confirmed);
    void fail(const std::exception_ptr& error);

    DaemonClient client_;
    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    DDLRequest request_;
    std::optional<SchemaChangeReport> report_;
    std::optional<ApplyReport> applyReport_;
    bool loading_ = false;
    bool applying_ = false;
    std::optional<QString> error_;
    ChangeDirection direction_ = ChangeDirection::sourceToTarget;
    bool includeDrops_ = false;
    EngineJobs jobs_{this};
};

} // namespace pindrel
