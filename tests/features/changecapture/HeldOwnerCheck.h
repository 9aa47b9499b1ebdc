#pragma once
// An owner check that holds its question until the test answers it, so a test can act while it is asked.

#include "features/runs/presence/OwnerCheck.h"

#include <QStringList>

#include <functional>

namespace pindrel::test {

class HeldOwnerCheck : public OwnerCheck {
public:
    QStringList reasons;

    void confirm(const QString& reason, std::function<void(PresenceOutcome)> done) override
    {
        reasons << reason;
        pending_ = std::move(done);
    }
    bool asking() const { return static_cast<bool>(pending_); }
    void answer(PresenceOutcome outcome)
    {
        auto done = std::move(pending_);
        pending_ = nullptr;
        done(std::move(outcome));
    }

private:
    std::function<void(PresenceOutcome)> pending_;
};

} // namespace pindrel::test
