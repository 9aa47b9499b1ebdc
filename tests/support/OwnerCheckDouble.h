#pragma once
// An owner check that answers with a scripted outcome and records what it was asked.

#include "features/runs/presence/OwnerCheck.h"

#include <QStringList>

namespace pindrel::test {

class OwnerCheckDouble : public OwnerCheck {
public:
    PresenceOutcome answer = PresenceOutcome::confirmed();
    QStringList reasons;

    void confirm(const QString& reason, std::function<void(PresenceOutcome)> done) override
    {
        reasons << reason;
        done(answer);
    }
};

} // namespace pindrel::test
