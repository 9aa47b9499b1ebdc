#pragma once

#include "client/core/DaemonError.h"
#include "client/core/Escape.h"
#include "client/core/LoopExchange.h"
#include "client/core/QuickCall.h"
#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"
#include "client/core/SocketTransport.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// The typed client of the engine. An immutable value: every operation is a blocking, thread-safe call
/// that throws `DaemonException` (or `EncodingError` when a request cannot be built, before anything is
/// sent) and ends promptly when `stop` is requested. Route operations are free functions beside their
/// records, built on the core operations below.
class DaemonClient {
public:
    static constexpr std::chrono::seconds kDefaultTimeout{30};

    /// A given path is used exactly as given (an empty one too); none means the default socket.
    explicit DaemonClient(std::optional<std::string> socketPath = std::nullopt,
                          std::chrono::duration<double> timeout = kDefaultTimeout);

    static std::string defaultSocketPath();

    const std::string& socketPath() const { return socketPath_; }
    std::chrono::duration<double> timeout() const { return transport_.timeout(); }

    /// One exchange whose reply body is one JSON value of type T.
    template <class T>
    T send(const RawRequest& request, std::stop_token stop = {}) const
    {
        const RawResponse reply = transportSend(request, stop);
        return decodeBody<T>(reply.body);
    }

    template <class T>
    T get(std::string path, std::stop_token stop = {}) const
    {
        return send<T>(RawRequest{"GET", std::move(path), std::nullopt}, std::move(stop));
    }

    /// A GET whose reply is an object holding the list under `key`.
    template <class T>
    std::vector<T> get(std::string path, std::string_view key, std::stop_token stop = {}) const
    {
        const RawResponse reply = transportSend(RawRequest{"GET", std::move(path), std::nullopt}, std::move(stop));
        return decodeList<T>(reply.body, key);
    }

    /// One exchange with the status check only; the body is returned untouched.
    RawResponse transportSend(const RawRequest& request, std::stop_token stop = {}) const;

    /// The GET of `get<T>(path)` as a call with a short reply, for the caller's event loop to run.
    template <class T>
    QuickCall<T> quickGet(std::string path) const
    {
        return QuickCall<T>{SocketTransport(socketPath_, timeout(), kLoopReplyBytes),
                            RawRequest{"GET", std::move(path), std::nullopt},
                            [](const RawResponse& reply) { return decodeBody<T>(accepted(reply).body); }};
    }

    /// `reply` when its status is a success; otherwise throws `rejected` with the engine's error.
    static const RawResponse& accepted(const RawResponse& reply);

    /// Query values: only Unicode letters, marks and digits stay plain.
    static std::string escape(std::string_view value) { return escapeQueryValue(value); }

    /// Decodes one reply body as T; failures become `DaemonError::decoding`.
    template <class T>
    static T decodeBody(const std::string& body)
    {
        try {
            return json::decode<T>(body);
        } catch (const json::DecodeError& e) {
            throw DaemonException(DaemonError::decoding(e.what()));
        }
    }

    /// Decodes the list under `key` of a reply object; the missing member has its own text.
    template <class T>
    static std::vector<T> decodeList(const std::string& body, std::string_view key)
    {
        // A well-formed list is read an element at a time; anything else is read whole, which names its
        // fault.
        if (auto list = json::readListByElement<T>(body, key))
            return std::move(*list);
        try {
            const json::ParserUse use;
            json::Value root(json::parseDocument(body));
            simdjson::dom::object object;
            simdjson::dom::element member;
            if (!root.element().is_object() && !root.element().is_array())
                throw json::DecodeError("the reply is neither a JSON object nor an array");
            if (root.element().get_object().get(object) || object[key].get(member))
                throw DaemonException(DaemonError::decoding("the response had no \"" + std::string(key) + "\" field"));
            json::Value list(member, &root, key);
            return list.list<T>();
        } catch (const json::DecodeError& e) {
            throw DaemonException(DaemonError::decoding(e.what()));
        }
    }

private:
    SocketTransport transport_;
    std::string socketPath_;
};

/// A request with a JSON body.
RawRequest jsonRequest(std::string method, std::string path, const json::Json& body);
/// A request without a body.
RawRequest bareRequest(std::string method, std::string path);

} // namespace pindrel
