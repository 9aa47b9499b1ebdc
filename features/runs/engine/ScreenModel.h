#pragma once
// What every screen model takes from its page, held once: the window's engine handle (the model keeps
// its own copy of the client, so a reply never reaches through the handle) and the project id. Each
// setter notifies only when the value changes and then calls the model's reaction (reload, start its
// loop), so that a model reacts in one place.
//
// A model names its base in full (`class X : public pindrel::ScreenModel`): the QML type tools of Qt 6.4
// find a base class of another module only by its full name, and without it the lint knows no `engine`.

#include "client/core/DaemonClient.h"
#include "client/core/EngineHandle.h"
#include "features/runs/engine/AssignNotifying.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class ScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The window's EngineHandle.
    Q_PROPERTY(pindrel::EngineHandle* engine READ engine WRITE setEngine NOTIFY engineChanged)
    /// The project id; an empty one reads as the model's project for none.
    Q_PROPERTY(QString project READ project WRITE setProject NOTIFY projectChanged)

public:
    EngineHandle* engine() const { return engine_; }
    /// A null handle keeps the client already taken: work under way finishes against it.
    void setEngine(EngineHandle* engine);
    const QString& project() const { return project_; }
    void setProject(const QString& project);
    /// The client of the last handle handed over, or the one set directly; none before either.
    const std::optional<DaemonClient>& client() const { return client_; }
    /// For a model built without a page (other models, tests): the client without a handle.
    void setClient(DaemonClient client);

signals:
    void engineChanged();
    void projectChanged();

protected:
    /// `noProject` stands for the project while none is given ("" unless the model says otherwise).
    explicit ScreenModel(QObject* parent = nullptr, QString noProject = {})
        : QObject(parent), noProject_(std::move(noProject)), project_(noProject_)
    {
    }

    /// After `client` changed, before the new handle is announced.
    virtual void clientReplaced() {}
    /// After the handle changed and `engineChanged` went out.
    virtual void engineReplaced() {}
    /// After the project changed and `projectChanged` went out.
    virtual void projectReplaced() {}

private:
    QPointer<EngineHandle> engine_;
    std::optional<DaemonClient> client_;
    const QString noProject_;
    QString project_;
};

} // namespace pindrel
