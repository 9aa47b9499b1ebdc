#pragma once
// The session's events from the login manager (logind, on the system bus): PrepareForSleep(false) is a
// wake, and our session's Active turning true is a login. It listens on a thread of its own, so that no
// bus call ever waits on the GUI thread; nothing is heard without a system bus.

#include "platform/session/SessionSignals.h"

#include <memory>
#include <mutex>

#include <QPointer>
#include <QThread>


namespace pindrel::platform {

class LogindSessionSignals : public SessionSignals {
public:
    LogindSessionSignals();
    ~LogindSessionSignals() override;
    LogindSessionSignals(const LogindSessionSignals&) = delete;
    LogindSessionSignals& operator=(const LogindSessionSignals&) = delete;

protected:
    void firstSubscribed() override;

private:
    class Listener;
    /// How the listener reaches this source; cut when the source goes.
    struct Relay {
        std::mutex mutex;
        LogindSessionSignals* target = nullptr;
        void post(Event event);
    };

    std::shared_ptr<Relay> relay_;
    QPointer<QThread> thread_;
};

} // namespace pindrel::platform
