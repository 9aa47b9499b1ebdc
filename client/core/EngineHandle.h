#pragma once
// The window's engine client as one object views can hold: the composition root makes it once and every
// screen hands it to the models it builds, which take their own copy of the client from it.

#include "client/core/DaemonClient.h"

#include <QObject>

namespace pindrel {

class EngineHandle : public QObject {
    Q_OBJECT
public:
    explicit EngineHandle(DaemonClient client, QObject* parent = nullptr)
        : QObject(parent), client_(std::move(client)) {}

    const DaemonClient& client() const { return client_; }

private:
    DaemonClient client_;
};

} // namespace pindrel
