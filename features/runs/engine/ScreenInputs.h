#pragma once
// What every screen model takes from its page, held once: the window's engine handle (the model keeps
// its own copy of the client, so a reply never reaches through the handle) and the project id. Each
// setter notifies through the owner's own signal only when the value changes, and answers whether it did,
// so that the owner reacts (reloads, starts its loop) in one place.

#include "client/core/DaemonClient.h"
#include "client/core/EngineHandle.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace pindrel {

/// Sets `held` to `value` and emits `changed` on `owner` when they differ; true when it did.
template <class Owner, class T, class U>
bool assignNotifying(Owner* owner, T& held, U&& value, void (Owner::*changed)())
{
    if (held == value)
        return false;
    held = std::forward<U>(value);
    emit(owner->*changed)();
    return true;
}

template <class Owner>
class ScreenInputs {
public:
    using Signal = void (Owner::*)();

    /// `engineChanged` and `projectChanged` are the owner's notify signals (one signal may serve both).
    ScreenInputs(Owner* owner, Signal engineChanged, Signal projectChanged)
        : owner_(owner), engineChanged_(engineChanged), projectChanged_(projectChanged)
    {
    }

    EngineHandle* engine() const { return engine_; }
    /// The client of the last handle handed over, or the one set directly; none before either.
    const std::optional<DaemonClient>& client() const { return client_; }
    const QString& project() const { return project_; }

    /// For a model built without a page (other models, tests).
    void setClient(DaemonClient client) { client_ = std::move(client); }
    /// A null handle keeps the client already taken: work under way finishes against it.
    bool setEngine(EngineHandle* engine)
    {
        if (engine_ == engine)
            return false;
        engine_ = engine;
        if (engine)
            client_ = engine->client();
        emit(owner_->*engineChanged_)();
        return true;
    }
    bool setProject(QString project) { return assignNotifying(owner_, project_, std::move(project), projectChanged_); }

private:
    Owner* owner_;
    Signal engineChanged_;
    Signal projectChanged_;
    QPointer<EngineHandle> engine_;
    std::optional<DaemonClient> client_;
    QString project_;
};

} // namespace pindrel
