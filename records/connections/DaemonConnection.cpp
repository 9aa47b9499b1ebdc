/*
 * Converts a saved connection between the engine's JSON and the record, handing role, kind, TLS
 * mode and the nested validation to their own types. The engine name passes through as plain text
 * in both directions, so an unknown one survives a round trip unchanged.
 */
#include "records/connections/DaemonConnection.h"

namespace pindrel {

DaemonConnection DaemonConnection::fromJson(const json::Object& o)
{
    DaemonConnection c;
    c.id = o.req<std::string>("id");
    c.name = o.req<std::string>("name");
    c.role = o.req<ConnectionRole>("role");
    c.kind = o.req<ConnectionKind>("kind");
    c.engine = o.req<std::string>("engine");
    c.engineLabel = o.req<std::string>("engine_label");
    c.host = o.req<std::string>("host");
    // The port is taken as a 64-bit number with no range check here.
    c.port = o.req<std::int64_t>("port");
    c.username = o.req<std::string>("username");
    c.hasPassword = o.req<bool>("has_password");
    c.defaultDatabase = o.req<std::string>("default_database");
    c.notes = o.req<std::string>("notes");
    // After this step a missing "tls_mode" can't be told from an explicit "default".
    c.tlsMode = o.opt<TLSMode>("tls_mode").value_or(TLSMode::default_);
    c.validation = o.opt<ConnectionValidation>("validation");
    return c;
}

json::Json DaemonConnection::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "name", name);
    json::put(o, "role", role);
    json::put(o, "kind", kind);
    json::put(o, "engine", engine);
    json::put(o, "host", host);
    json::put(o, "port", port);
    json::put(o, "username", username);
    json::put(o, "notes", notes);
    json::put(o, "validation", validation);
    json::put(o, "engine_label", engineLabel);
    json::put(o, "has_password", hasPassword);
    json::put(o, "default_database", defaultDatabase);
    // Written even when the reply had no such key: a record read without "tls_mode" goes out with
    // "default".
    json::put(o, "tls_mode", tlsMode);
    return o;
}

} // namespace pindrel
