/*
 * Turns a `Reply` into the bytes of an HTTP/1.1 response and builds the JSON replies that carry
 * errors. An error passes through `errorReply` first and is then encoded like any other reply.
 */
#include "engine/routing/Reply.h"

namespace pindrel::engine {
namespace {

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 422: return "Unprocessable Content";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // A status outside the table still gets a complete status line: 429 becomes "HTTP/1.1 429
    // Status".
    default: return "Status";
    }
}

} // namespace

std::string encodeReply(const Reply& reply)
{
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // Counts bytes, as HTTP requires, not characters: "é" in UTF-8 adds 2.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    return out;
}

// The status goes only into the reply's status line; the body identifies the failure by `code`.
Reply errorReply(int status, const std::string& code, const std::string& message, bool recoverable)
{
    // The engine's error body, keys as `APIError` reads them.
    json::Json body = json::Json::object();
    body["code"] = code;
    body["message"] = message;
    body["recoverable"] = recoverable;
    return Reply::json(body, status);
}

} // namespace pindrel::engine
