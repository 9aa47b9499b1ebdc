#pragma once
// The gate every destructive step passes before anything is sent: the person at the computer proves
// that they are its user. Callers treat anything but `confirmed` as a reason to send nothing.

#include <QString>

#include <functional>

namespace pindrel {

struct PresenceOutcome {
    enum class Kind { confirmed, cancelled, unavailable };
    Kind kind = Kind::cancelled;
    /// Only for `unavailable`: a whole sentence the caller shows with one of its own.
    QString message;

    static PresenceOutcome confirmed() { return {Kind::confirmed, {}}; }
    static PresenceOutcome cancelled() { return {Kind::cancelled, {}}; }
    static PresenceOutcome unavailable(QString message) { return {Kind::unavailable, std::move(message)}; }
    bool operator==(const PresenceOutcome&) const = default;
};

class OwnerCheck {
public:
    virtual ~OwnerCheck() = default;
    /// Asks once; `done` runs on the caller's thread with the outcome, exactly once. `reason` is a
    /// lower-case verb phrase without a final full stop.
    virtual void confirm(const QString& reason, std::function<void(PresenceOutcome)> done) = 0;
};

} // namespace pindrel
