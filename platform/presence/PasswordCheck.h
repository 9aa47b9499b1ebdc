#pragma once
// Checks the user's own password through PAM. Blocking: call it off the GUI thread. Nothing here keeps,
// logs or copies the password beyond the one conversation that hands it to PAM.

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>

namespace pindrel {

enum class PasswordVerdict { accepted, refused, unavailable };

struct PasswordCheckResult {
    PasswordVerdict verdict = PasswordVerdict::refused;
    /// Only for `unavailable`: a whole sentence for the user.
    std::string message;
};

/// The seam between the owner check and PAM; tests put a double in its place.
class PasswordVerifier {
public:
    virtual ~PasswordVerifier() = default;
    /// Why no password can be checked here (no user, no PAM service); none when a check can run.
    virtual std::optional<std::string> unavailableReason() const = 0;
    /// Checks `password` for `user`; the password buffer is zeroed before returning.
    virtual PasswordCheckResult verify(const std::string& user, QByteArray& password) const = 0;
};

/// PAM with one service (by default "login"); a new PAM transaction for every call.
class PamPasswordVerifier : public PasswordVerifier {
public:
    explicit PamPasswordVerifier(std::string service = "login");
    std::optional<std::string> unavailableReason() const override;
    PasswordCheckResult verify(const std::string& user, QByteArray& password) const override;

private:
    std::string service_;
};

/// The login name of the real user id; empty when the password database does not know it.
std::string currentUserName();

} // namespace pindrel
