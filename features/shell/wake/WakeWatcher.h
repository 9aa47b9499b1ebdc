#pragma once
// Tells the engine when the machine wakes or this user's session becomes active again, so that it
// settles stranded runs and fires the schedules that fell due meanwhile.

#include "client/core/DaemonClient.h"
#include "platform/session/SessionSignals.h"

#include <QObject>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace pindrel {

class WakeWatcher : public QObject {
    Q_OBJECT
public:
    struct EventTrigger {
        platform::SessionSignals::Event event;
        std::string_view trigger;
    };
    /// The watched events and the trigger word each sends, in registration order.
    static constexpr std::array<EventTrigger, 2> events{{
        {platform::SessionSignals::Event::woke, "wake"},
        {platform::SessionSignals::Event::sessionActivated, "login"},
    }};

    WakeWatcher(DaemonClient client, std::shared_ptr<platform::SessionSignals> session, QObject* parent = nullptr);
    ~WakeWatcher() override;

    /// Registers for every event, replacing earlier registrations.
    void start();
    /// Removes every registration.
    void stop();
    std::size_t registrations() const { return observers_.size(); }

private:
    void push(std::string_view trigger);

    const DaemonClient client_;
    const std::shared_ptr<platform::SessionSignals> session_;
    std::vector<platform::SessionSignals::Token> observers_;
};

} // namespace pindrel
