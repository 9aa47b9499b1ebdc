#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace pindrel {

struct RawResponse;

/// The engine's JSON error body.
struct APIError {
    std::string code;
    std::string message;
    bool recoverable = false;

    bool operator==(const APIError&) const = default;

    /// Reads {"code","message","recoverable"} strictly; nullopt when the body is not exactly that.
    static std::optional<APIError> fromBody(const std::string& body);
    std::string toJsonText() const;
    /// The engine's own error when it sent a usable one, else one made from the status.
    static APIError from(const RawResponse& reply);
};

/// Every failure of an engine call.
class DaemonError {
public:
    struct Unreachable {
        std::string path;
        std::string underlying;
    };
    struct TimedOut {
        double seconds = 0;
    };
    struct Rejected {
        APIError error;
    };
    struct MalformedResponse {
        std::string detail;
    };
    struct Decoding {
        std::string detail;
    };
    using Case = std::variant<Unreachable, TimedOut, Rejected, MalformedResponse, Decoding>;

    static DaemonError unreachable(std::string path, std::string underlying);
    static DaemonError timedOut(double seconds);
    static DaemonError rejected(APIError error);
    static DaemonError malformedResponse(std::string detail);
    static DaemonError decoding(std::string detail);

    const Case& value() const { return case_; }
    template <class C>
    const C* as() const { return std::get_if<C>(&case_); }

    /// The user-facing description.
    std::string errorDescription() const;
    /// Present only for `unreachable`.
    std::optional<std::string> failureReason() const;
    bool isEngineDown() const;
    bool isRecoverable() const;
    /// The plain text form: the case name and its values, e.g. `timedOut(seconds: 30.0)`.
    std::string plainText() const;

private:
    explicit DaemonError(Case c) : case_(std::move(c)) {}
    Case case_;
};

/// Thrown by every engine call; carries the `DaemonError`. `what()` is the user-facing description.
class DaemonException : public std::exception {
public:
    explicit DaemonException(DaemonError error);
    const DaemonError& error() const noexcept { return error_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    DaemonError error_;
    std::string description_;
};

/// How a screen words an engine that cannot be reached (the overview and preferences word it their own way).
struct EngineDownWording {
    std::optional<std::string> unreachable;
    /// When set, a time-out reads this text + whole seconds + " seconds.".
    std::optional<std::string> timedOutPrefix;
};

/// The one error-to-text rule of the screens: a rejection shows the engine's own message, any other
/// failure its plain text form (other exceptions their own text).
std::string errorMessage(const std::exception_ptr& error, const EngineDownWording& wording = {});
std::string errorMessage(const DaemonError& error, const EngineDownWording& wording = {});
/// errorMessage as the text a screen shows.
QString errorMessageText(const std::exception_ptr& error, const EngineDownWording& wording = {});
/// The failure says the engine could not be reached or did not answer (other exceptions do not).
bool isEngineDown(const std::exception_ptr& error);
/// The user-facing description for screens that show descriptions instead of the plain form.
std::string errorDescription(const std::exception_ptr& error);

/// A text as a quoted literal with backslash escapes (the form used inside plain text forms).
std::string quotedText(std::string_view text);

} // namespace pindrel
