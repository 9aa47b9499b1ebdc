#pragma once
// The DDL comparison sheet's model: one comparison of both sides' CREATE TABLE statements, the list's
// search and "Hide identical", the table shown, and either side's whole script saved as a file. Its own
// client on the opening page's socket: a comparison of a large remote schema takes a while.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/plans/ddl/DDLRequest.h"
#include "features/runs/engine/GroupNotifier.h"
#include "records/ddl/DDLReport.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <map>
#include <optional>

namespace pindrel {

class DDLModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString socketPath READ socketPath WRITE setSocketPath NOTIFY inputsChanged)
    /// The two ends, as DDLRequest::toVariant gives them.
    Q_PROPERTY(QVariantMap request READ requestValue WRITE setRequestValue NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool hideIdentical READ hideIdentical WRITE setHideIdentical NOTIFY hideIdenticalChanged)
    /// Empty: none.
    Q_PROPERTY(QString selectedTable READ selectedTableValue WRITE setSelectedTableValue NOTIFY selectionChanged)

    Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY reportChanged)
    /// Empty when the engines do not diverge.
    Q_PROPERTY(QString dialectNote READ dialectNoteValue NOTIFY reportChanged)
    /// The report's counts of tables by status.
    Q_PROPERTY(double identicalCount READ identicalCount NOTIFY reportChanged)
    Q_PROPERTY(double differentCount READ differentCount NOTIFY reportChanged)
    Q_PROPERTY(double sourceOnlyCount READ sourceOnlyCount NOTIFY reportChanged)
    Q_PROPERTY(double targetOnlyCount READ targetOnlyCount NOTIFY reportChanged)
    /// Empty when no table matched only after cosmetic differences.
    Q_PROPERTY(QString cosmeticText READ cosmeticText NOTIFY reportChanged)
    /// The listed tables: table, pill, role.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    /// The shown table (empty map: none): table, pill, role, sourceLines, targetLines.
    Q_PROPERTY(QVariantMap selected READ selectedValue NOTIFY selectionChanged)
    /// What the definitions pane says while no table is shown: that every table matches when "Hide
    /// identical" left none listed, else to select one.
    Q_PROPERTY(QString noneShownText READ noneShownText NOTIFY listChanged)
    /// Each side's column header: symbol, title ("SOURCE"), engine title.
    Q_PROPERTY(QVariantMap sourceSide READ sourceSide NOTIFY reportChanged)
    Q_PROPERTY(QVariantMap targetSide READ targetSide NOTIFY reportChanged)

public:
    static constexpr std::chrono::seconds kTimeout{180};

    explicit DDLModel(QObject* parent = nullptr);
    explicit DDLModel(DaemonClient client, QObject* parent = nullptr);

    const std::optional<DDLReport>& report() const { return report_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    QString search() const { return search_; }
    bool hideIdentical() const { return hideIdentical_; }
    const std::optional<QString>& selectedTable() const { return selectedTable_; }
    const DaemonClient& client() const { return client_; }
    const DDLRequest& request() const { return request_; }

    void setSearch(const QString& search);
    void setHideIdentical(bool hide);
    void setSelectedTable(std::optional<QString> table);
    void setRequest(const DDLRequest& request);

    std::vector<const DDLComparison*> filtered() const;
    const DDLComparison* selected() const;

    void compare(const std::string& sourceConnectionID, const std::string& sourceDatabase,
                 const std::string& targetConnectionID, const std::string& targetDatabase);
    /// Compares the request's four ends.
    Q_INVOKABLE void start();
    /// Compares again (after the schemas changed), keeping the shown table while it is still listed.
    Q_INVOKABLE void refresh();
    /// Reads one side's script; once it is here, `scriptReady` asks the view for a place to save it.
    Q_INVOKABLE void download(const QString& connectionID, const QString& database, const QString& label);
    /// Writes the script read for `label` to the chosen place; a failure lands in `error`.
    Q_INVOKABLE bool saveScript(const QString& label, const QUrl& location);
    /// The user cancelled the save panel.
    Q_INVOKABLE void discardScript(const QString& label);

    QString socketPath() const { return QString::fromStdString(client_.socketPath()); }
    void setSocketPath(const QString& path);
    QVariantMap requestValue() const { return request_.toVariant(); }
    void setRequestValue(const QVariantMap& value) { setRequest(DDLRequest::fromVariant(value)); }
    QString errorText() const { return error_.value_or(QString()); }
    QString selectedTableValue() const { return selectedTable_.value_or(QString()); }
    void setSelectedTableValue(const QString& table);
    bool hasReport() const { return report_.has_value(); }
    QString subtitle() const;
    QString dialectNoteValue() const;
    /// identical, different, sourceOnly and targetOnly.
    QVariantMap summary() const;
    double identicalCount() const { return report_ ? static_cast<double>(report_->summary.identical) : 0; }
    double differentCount() const { return report_ ? static_cast<double>(report_->summary.different) : 0; }
    double sourceOnlyCount() const { return report_ ? static_cast<double>(report_->summary.sourceOnly) : 0; }
    double targetOnlyCount() const { return report_ ? static_cast<double>(report_->summary.targetOnly) : 0; }
    QString cosmeticText() const;
    QVariantList rows() const;
    QVariantMap selectedValue() const;
    QString noneShownText() const;
    QVariantMap sourceSide() const;
    QVariantMap targetSide() const;

signals:
    void inputsChanged();
    void loadingChanged();
    void errorChanged();
    void searchChanged();
    void hideIdenticalChanged();
    /// The table shown, or what the report says of it.
    void selectionChanged();
    void reportChanged();
    /// The tables listed: of the report, the search and "Hide identical".
    void listChanged();
    void compareFinished();
    /// A side's script arrived: the view proposes `fileName` in its save panel.
    void scriptReady(const QString& label, const QString& fileName);
    /// A script request failed (its text is in `error`).
    void downloadFailed(const QString& label);

private:
    void fail(const std::exception_ptr& error);
    void compare(const DDLRequest& request, bool keepSelection);

    DaemonClient client_;
    DDLRequest request_;
    std::optional<DDLReport> report_;
    bool loading_ = false;
    std::optional<QString> error_;
    QString search_;
    bool hideIdentical_ = true;
    std::optional<QString> selectedTable_;
    /// Scripts read and waiting for the user's choice of file, by label.
    std::map<QString, std::string> scripts_;
    GroupNotifier shown_{this, {&DDLModel::inputsChanged, &DDLModel::loadingChanged, &DDLModel::errorChanged,
                                &DDLModel::searchChanged, &DDLModel::hideIdenticalChanged, &DDLModel::selectionChanged,
                                &DDLModel::reportChanged, &DDLModel::listChanged}};
    EngineJobs jobs_{this};
};

} // namespace pindrel
