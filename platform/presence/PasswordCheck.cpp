/*
 * Runs a PAM transaction to find out whether a password is right for a user. The library's
 * functions are resolved once and shared by all calls. verify starts a transaction, PAM calls
 * converse for its prompts while it authenticates, and the transaction is ended before the verdict
 * is returned. unavailableReason only starts and ends one, so it shows whether PAM can begin with
 * this service without checking a password.
 */
#include "platform/presence/PasswordCheck.h"

#include <QLibrary>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace pindrel {
namespace {

// PAM is loaded on the first check rather than linked: a window that never asks for a password does not
// map it (and what it pulls in) at every start.
struct Pam {
    decltype(&pam_start) start = nullptr;
    decltype(&pam_end) end = nullptr;
    decltype(&pam_authenticate) authenticate = nullptr;
    decltype(&pam_strerror) strerror = nullptr;
    // Set only when loading failed; the four pointers are then null.
    std::string failure;
};

const Pam& pam()
{
    // Initialised once, even when several threads make the first call together. A failed load is
    // kept as well, so it is not tried again while the process runs.
    static const Pam loaded = [] {
        Pam p;
        QLibrary library(QStringLiteral("pam"), 0); // libpam.so.0; stays loaded for the process
        if (library.load()) {
            p.start = reinterpret_cast<decltype(&pam_start)>(library.resolve("pam_start"));
            p.end = reinterpret_cast<decltype(&pam_end)>(library.resolve("pam_end"));
            p.authenticate = reinterpret_cast<decltype(&pam_authenticate)>(library.resolve("pam_authenticate"));
            p.strerror = reinterpret_cast<decltype(&pam_strerror)>(library.resolve("pam_strerror"));
        }
        if (!p.start || !p.end || !p.authenticate || !p.strerror) {
            // All four functions or none: after this reset callers need to test only `start`.
            p = Pam{};
            p.failure = "This computer could not start its password check: the PAM library (libpam.so.0) could "
                        "not be loaded: " + library.errorString().toStdString() + ".";
        }
        return p;
    }();
    return loaded;
}

struct Conversation {
    const QByteArray* password = nullptr;
};

// Answers every hidden prompt with the password and every visible one with nothing; PAM frees the replies.
int converse(int count, const struct pam_message** messages, struct pam_response** responses, void* data)
{
    // PAM sets the upper bound on messages in one call; a count outside it is refused before it
    // sizes the allocation.
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    // Zeroed memory leaves each resp null until it is filled. The cleanup below relies on that,
    // and messages that are not prompts keep a null answer.
    auto* replies = static_cast<pam_response*>(std::calloc(static_cast<std::size_t>(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    const auto* conversation = static_cast<const Conversation*>(data);
    for (int i = 0; i < count; ++i) {
        if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF) {
            const QByteArray& password = *conversation->password;
            // One byte more than the password, so the copy ends in a zero: 8 bytes of password
            // take 9.
            char* copy = static_cast<char*>(std::calloc(static_cast<std::size_t>(password.size()) + 1, 1));
            if (!copy) {
                // PAM takes over the replies only on success, so here the copies made for earlier
                // prompts are wiped and freed before the array that points to them.
                for (int j = 0; j < i; ++j)
                    if (replies[j].resp) {
                        explicit_bzero(replies[j].resp, std::strlen(replies[j].resp));
                        std::free(replies[j].resp);
                    }
                std::free(replies);
                return PAM_BUF_ERR;
            }
            std::memcpy(copy, password.constData(), static_cast<std::size_t>(password.size()));
            replies[i].resp = copy;
        } else if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON) {
            // Nothing else is asked of the user here; an empty answer makes such a module refuse.
            replies[i].resp = static_cast<char*>(std::calloc(1, 1));
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

std::string startFailure(const std::string& service, pam_handle_t* handle, int status)
{
    // A failed start may leave no handle to ask; the sentence then ends after the service name, as
    // in (PAM service "login").
    const char* reason = handle ? pam().strerror(handle, status) : nullptr;
    std::string text = "This computer could not start its password check (PAM service \"" + service + "\"";
    if (reason && *reason)
        text += std::string(": ") + reason;
    return text + ").";
}

} // namespace

PamPasswordVerifier::PamPasswordVerifier(std::string service) : service_(std::move(service)) {}

std::optional<std::string> PamPasswordVerifier::unavailableReason() const
{
    const std::string user = currentUserName();
    if (user.empty())
        return std::string("This computer cannot confirm your identity.");
    if (!pam().start)
        return pam().failure;
    Conversation conversation;
    // Stands in for a password so that the conversation never holds a null pointer.
    const QByteArray none;
    conversation.password = &none;
    const pam_conv conv{converse, &conversation};
    pam_handle_t* handle = nullptr;
    const int status = pam().start(service_.c_str(), user.c_str(), &conv, &handle);
    if (status != PAM_SUCCESS) {
        // The text is built before the handle is ended, because the reason is looked up through
        // that handle.
        std::string text = startFailure(service_, handle, status);
        if (handle)
            pam().end(handle, status);
        return text;
    }
    pam().end(handle, PAM_SUCCESS);
    return std::nullopt;
}

PasswordCheckResult PamPasswordVerifier::verify(const std::string& user, QByteArray& password) const
{
    if (!pam().start) {
        explicit_bzero(password.data(), static_cast<std::size_t>(password.size()));
        return PasswordCheckResult{PasswordVerdict::unavailable, pam().failure};
    }
    Conversation conversation;
    // Only a pointer is kept, so the buffer must stay filled until authentication has returned; it
    // is zeroed after that.
    conversation.password = &password;
    const pam_conv conv{converse, &conversation};
    pam_handle_t* handle = nullptr;
    int status = pam().start(service_.c_str(), user.c_str(), &conv, &handle);
    if (status != PAM_SUCCESS) {
        PasswordCheckResult result{PasswordVerdict::unavailable, startFailure(service_, handle, status)};
        if (handle)
            pam().end(handle, status);
        explicit_bzero(password.data(), static_cast<std::size_t>(password.size()));
        return result;
    }
    // An account without a password never counts as confirmed.
    status = pam().authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    pam().end(handle, status);
    explicit_bzero(password.data(), static_cast<std::size_t>(password.size()));
    // Once authentication has begun, every status but success counts as refused, an error inside a
    // module included. Unavailable is kept for failures before that point.
    return PasswordCheckResult{status == PAM_SUCCESS ? PasswordVerdict::accepted : PasswordVerdict::refused, {}};
}

std::string currentUserName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user id is not an error for getpwuid_r: it returns 0 and leaves `found` null, so
    // both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return found->pw_name;
}

} // namespace pindrel
