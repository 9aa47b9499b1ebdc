#pragma once
// The window's one model of the engine's projects and of which of them is active. It picks the active
// project on every load, remembers it across launches and tells the engine which project was opened.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here. Destroying the store
// drops every result still in flight. Operations never throw: failures land in `error`.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "records/projects/DaemonProject.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pindrel {

class ProjectStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root builds the window's project store.")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// Text or undefined.
    Q_PROPERTY(QVariant error READ errorValue NOTIFY errorChanged)
    /// Text or undefined.
    Q_PROPERTY(QVariant activeID READ activeIDValue NOTIFY activeIDChanged)

public:
    static constexpr const char* kDefaultsKey = "project.active";

    using Then = std::function<void()>;
    /// Answers whether the engine accepted the change.
    using Answer = std::function<void(bool)>;

    /// Contacts nothing. Without settings the application's own are used.
    explicit ProjectStore(DaemonClient client, std::shared_ptr<QSettings> settings = {}, QObject* parent = nullptr);
    ~ProjectStore() override;

    /// As last loaded, in the engine's order, archived ones included.
    const std::vector<DaemonProject>& projects() const { return projects_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& activeID() const { return activeID_; }
    const DaemonClient& client() const { return client_; }

    /// The project `activeID` names, archived or not; none when it names no listed project.
    std::optional<DaemonProject> active() const;
    /// The projects that are not archived, in list order.
    std::vector<DaemonProject> selectable() const;

    /// Reads the list and resolves the active project; a newly active project is opened. Emits `loadFinished`.
    void load(Then done = {});
    /// Makes `id` active, remembers it, opens it and reloads; the active id itself does nothing.
    /// Emits `selectFinished`.
    void select(const QString& id, Then done = {});
    /// Creates a project and makes it active. Emits `createFinished`.
    void create(const QString& name, Answer done = {});
    void rename(const QString& id, const QString& name, Answer done = {});
    /// Archiving the active project gives it up; bringing one back never changes the active project.
    void setArchived(const QString& id, bool archived, Answer done = {});
    /// Deletes a project; deleting the active one gives it up.
    void remove(const QString& id, Answer done = {});

signals:
    void projectsChanged();
    void loadingChanged();
    void errorChanged();
    void activeIDChanged();

    void loadFinished();
    void selectFinished();
    void createFinished(bool ok);
    void renameFinished(bool ok);
    void setArchivedFinished(bool ok);
    void removeFinished(bool ok);

private:
    bool isSelectable(const QString& id) const;
    void resolveActive();
    void open(const QString& id, Then then);
    /// After a change the engine accepted: the old error goes, the reload's own failure stays shown.
    void reloadAfterChange(Answer done, void (ProjectStore::*finished)(bool));
    template <class Work>
    void change(Work work, Answer done, void (ProjectStore::*finished)(bool), std::function<void()> accepted = {});
    void fail(const std::exception_ptr& error);

    void setProjects(std::vector<DaemonProject> projects);
    void setLoading(bool on);
    void setError(std::optional<QString> text);
    void setActiveID(std::optional<QString> id);

    QVariant errorValue() const;
    QVariant activeIDValue() const;

    std::vector<DaemonProject> projects_;
    bool loading_ = false;
    std::optional<QString> error_;
    std::optional<QString> activeID_;
    DaemonClient client_;
    std::shared_ptr<QSettings> settings_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
