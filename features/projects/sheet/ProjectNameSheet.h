#pragma once
// One showing of a sheet that names a project (new or renamed): the typed name, the busy guard that keeps
// a second attempt from starting, and the failure text of the last attempt. The presenter makes one per
// showing and drops it when the sheet closes; an answer that arrives after that is ignored here, while the
// store still finishes the work.

#include "features/projects/store/ProjectStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class ProjectNameSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The switcher and the projects screen open their sheets.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// Text or undefined.
    Q_PROPERTY(QVariant failure READ failureValue NOTIFY failureChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
public:
    /// Starts the work with the trimmed name and answers whether it succeeded.
    using Action = std::function<void(const QString& name, ProjectStore::Answer answer)>;

    /// Names a new project through `store->create`.
    static ProjectNameSheet* forCreate(ProjectStore* store, QObject* parent);
    /// Renames `id` through `store->rename`, starting from its current name.
    static ProjectNameSheet* forRename(ProjectStore* store, const QString& id, const QString& currentName, QObject* parent);

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QString confirmTitle() const { return confirmTitle_; }
    QString name() const { return name_; }
    void setName(const QString& name);
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    QVariant failureValue() const { return failure_ ? QVariant(*failure_) : QVariant(); }
    bool canSubmit() const;

    /// Return in the field and the confirming button: nothing while busy or while the name is blank.
    Q_INVOKABLE void submit();
    /// Cancel, or any other dismissal. A running attempt goes on without the sheet.
    Q_INVOKABLE void cancel() { emit done(); }

signals:
    void nameChanged();
    void busyChanged();
    void failureChanged();
    void canSubmitChanged();
    /// The sheet closes: after a success, or on Cancel.
    void done();

private:
    ProjectNameSheet(ProjectStore* store, Action action, QString title, QString subtitle, QString confirmTitle,
                     QString fallbackFailure, QObject* parent);
    void setBusy(bool busy);

    QPointer<ProjectStore> store_;
    Action action_;
    QString title_;
    QString subtitle_;
    QString confirmTitle_;
    QString fallbackFailure_;
    QString name_;
    bool busy_ = false;
    std::optional<QString> failure_;
};

} // namespace pindrel
