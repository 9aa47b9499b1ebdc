/*
 * Turns failed calls to the sync engine into values and then into text. A refused reply or a local
 * failure becomes one DaemonError case, DaemonException carries that case through a throw, and the
 * free functions at the end take a caught exception_ptr and choose the wording. Two wordings exist
 * side by side: errorDescription gives sentences for users, while plainText gives the case name
 * with its values. errorMessage prefers the engine's own message, then a screen's wording, and
 * falls back to plainText.
 */
#include "client/core/DaemonError.h"

#include "client/core/RawResponse.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pindrel {

// Only a DecodeError becomes nullopt; any other exception reaches the caller.
std::optional<APIError> APIError::fromBody(const std::string& body)
{
    try {
        const json::ParserUse use;
        json::Value root(json::parseDocument(body));
        const json::Object o = root.object();
        return APIError{o.req<std::string>("code"), o.req<std::string>("message"), o.req<bool>("recoverable")};
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

std::string APIError::toJsonText() const
{
    json::Json j = json::Json::object();
    j["code"] = code;
    j["message"] = message;
    j["recoverable"] = recoverable;
    return j.dump();
}

APIError APIError::from(const RawResponse& reply)
{
    // An empty message counts as unusable, because screens show a rejection's message as it
    // stands. A 503 with such a body gives code "http_503" and recoverable true; a 404 gives
    // "http_404" and false.
    if (auto api = fromBody(reply.body); api && !api->message.empty())
        return *api;
    const std::string status = std::to_string(reply.status);
    return APIError{"http_" + status, "The sync engine refused the request (HTTP " + status + ").", reply.status >= 500};
}

DaemonError DaemonError::unreachable(std::string path, std::string underlying)
{
    return DaemonError(Unreachable{std::move(path), std::move(underlying)});
}
DaemonError DaemonError::timedOut(double seconds) { return DaemonError(TimedOut{seconds}); }
DaemonError DaemonError::rejected(APIError error) { return DaemonError(Rejected{std::move(error)}); }
DaemonError DaemonError::malformedResponse(std::string detail) { return DaemonError(MalformedResponse{std::move(detail)}); }
DaemonError DaemonError::decoding(std::string detail) { return DaemonError(Decoding{std::move(detail)}); }

namespace {

std::string wholeSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return "0";
    char buf[32];
    // "%.0f" rounds, so the fraction is cut off first: 29.7 gives "29", not "30".
    std::snprintf(buf, sizeof buf, "%.0f", std::trunc(seconds));
    return buf;
}

// A Double as a generic rendering writes it: shortest round-trip form with at least one decimal.
std::string doubleText(double value)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, end);
    // to_chars writes 30.0 as "30", which gets its ".0" here. Text with an exponent, such as
    // "1e+30", stays as it is, and the "n" in the set does the same for "inf" and "nan".
    if (s.find_first_of(".eEn") == std::string::npos)
        s += ".0";
    return s;
}

// Merges several lambdas into one visitor by inheriting the call operator of each. The visitors
// below have no catch-all lambda, so a new alternative in DaemonError::Case fails to compile until
// each of them handles it.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

std::string DaemonError::errorDescription() const
{
    // std::visit needs the same return type from every lambda, hence the explicit std::string on
    // the one that returns a bare literal.
    return std::visit(
        Overloaded{
            [](const Unreachable&) -> std::string { return "Pindrel's sync engine is not running."; },
            [](const TimedOut& t) -> std::string {
                return "The sync engine did not respond within " + wholeSeconds(t.seconds) + " seconds.";
            },
            [](const Rejected& r) { return r.error.message; },
            [](const MalformedResponse& m) {
                return "The sync engine sent a response Pindrel could not read: " + m.detail;
            },
            [](const Decoding& d) { return "The sync engine sent unexpected data: " + d.detail; },
        },
        case_);
}

std::optional<std::string> DaemonError::failureReason() const
{
    if (const auto* u = as<Unreachable>())
        return "Could not connect to " + u->path + ": " + u->underlying;
    return std::nullopt;
}

bool DaemonError::isEngineDown() const
{
    return std::holds_alternative<Unreachable>(case_) || std::holds_alternative<TimedOut>(case_);
}

bool DaemonError::isRecoverable() const
{
    // An engine that is down counts as recoverable whatever the details. A rejection follows the
    // engine's own flag, and replies that could not be read or decoded are not recoverable.
    if (isEngineDown())
        return true;
    if (const auto* r = as<Rejected>())
        return r->error.recoverable;
    return false;
}

std::string quotedText(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default: {
            // C1 controls (U+0080 to U+009F) arrive as 0xC2 followed by 0x80 to 0x9F.
            const bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
            if (c < 0x20 || c == 0x7f || c1) {
                const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
                char buf[12];
                std::snprintf(buf, sizeof buf, "\\u{%x}", code);
                out += buf;
            } else {
                // Bytes of other multi-byte characters arrive here one at a time and are copied
                // unchanged.
                out += static_cast<char>(c);
            }
        }
        }
    }
    out += '"';
    return out;
}

std::string DaemonError::plainText() const
{
    return std::visit(
        Overloaded{
            [](const Unreachable& u) {
                return "unreachable(path: " + quotedText(u.path) + ", underlying: " + quotedText(u.underlying) + ")";
            },
            [](const TimedOut& t) { return "timedOut(seconds: " + doubleText(t.seconds) + ")"; },
            [](const Rejected& r) {
                return "rejected(APIError(code: " + quotedText(r.error.code) + ", message: " + quotedText(r.error.message)
                    + ", recoverable: " + (r.error.recoverable ? "true" : "false") + "))";
            },
            [](const MalformedResponse& m) { return "malformedResponse(" + quotedText(m.detail) + ")"; },
            [](const Decoding& d) { return "decoding(" + quotedText(d.detail) + ")"; },
        },
        case_);
}

// error_ is declared before description_, so it is already built when the description is made from
// it. The text is stored because what() returns a pointer that has to stay valid as long as the
// exception does.
DaemonException::DaemonException(DaemonError error)
    : error_(std::move(error)), description_(error_.errorDescription())
{
}

// The engine's own message wins over any wording. With a timedOutPrefix of "No answer in " and 30
// seconds the result is "No answer in 30 seconds."; without a prefix the same error reads
// "timedOut(seconds: 30.0)".
std::string errorMessage(const DaemonError& error, const EngineDownWording& wording)
{
    if (const auto* r = error.as<DaemonError::Rejected>())
        return r->error.message;
    if (wording.unreachable && error.as<DaemonError::Unreachable>())
        return *wording.unreachable;
    if (const auto* t = error.as<DaemonError::TimedOut>(); t && wording.timedOutPrefix)
        return *wording.timedOutPrefix + wholeSeconds(t->seconds) + " seconds.";
    return error.plainText();
}

// The pointer must not be null, as std::rethrow_exception requires. DaemonException is caught
// ahead of its base std::exception; in the other order the wording would be ignored and what()
// shown instead.
std::string errorMessage(const std::exception_ptr& error, const EngineDownWording& wording)
{
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        return errorMessage(e.error(), wording);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

QString errorMessageText(const std::exception_ptr& error, const EngineDownWording& wording)
{
    return QString::fromStdString(errorMessage(error, wording));
}

bool isEngineDown(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        return e.error().isEngineDown();
    } catch (...) {
        return false;
    }
}

// Needs no branch for DaemonException: its what() already is the user-facing description.
std::string errorDescription(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

} // namespace pindrel
