/*
 * Carries a connection through an edit: `editing` fills a draft from the stored record,
 * `movesEndpoint` compares the edited draft with that record, and `payload` turns the draft into
 * the request body. The comparison normalises text to NFC first, so a host or user name retyped in
 * another Unicode form is no change.
 */
#include "records/connections/ConnectionDraft.h"

#include <QString>

namespace pindrel {
namespace {

QString canonical(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// Equal bytes return at once; otherwise both sides are normalised, so "é" as one code point
// matches "e" plus a combining accent. Case still counts.
bool sameText(const std::string& a, const std::string& b)
{
    return a == b || canonical(QString::fromStdString(a)) == canonical(QString::fromStdString(b));
}

} // namespace

ConnectionDraft ConnectionDraft::editing(const DaemonConnection& connection)
{
    ConnectionDraft draft;
    draft.name = connection.name;
    draft.role = connection.role;
    draft.kind = connection.kind;
    draft.host = connection.host;
    draft.port = connection.port;
    draft.username = connection.username;
    draft.defaultDatabase = connection.defaultDatabase;
    draft.notes = connection.notes;
    draft.tlsMode = connection.tlsMode;
    // For an unknown engine text the draft's `engine` keeps its initial mysql8, so a set
    // `unrecognisedEngine` is the only sign that this isn't the stored choice.
    if (const auto engine = json::fromText<DatabaseEngine>(connection.engine))
        draft.engine = *engine;
    else
        draft.unrecognisedEngine = connection.engine;
    return draft;
}

bool ConnectionDraft::movesEndpoint(const DaemonConnection& connection) const
{
    // Only the typed side is trimmed: a stored host with surrounding spaces never equals a typed one.
    const QString typedHost = canonical(QString::fromStdString(host).trimmed());
    if (typedHost != canonical(QString::fromStdString(connection.host)))
        return true;
    if (port != connection.port)
        return true;
    // Unlike the host, the user name isn't trimmed: "app " against a stored "app" counts as a
    // move.
    return !sameText(username, connection.username);
}

json::Json ConnectionDraft::payload(bool validate, const std::optional<std::string>& password) const
{
    json::Json body = json::Json::object();
    json::put(body, "name", name);
    json::put(body, "role", role);
    json::put(body, "kind", kind);
    json::put(body, "engine", engine);
    json::put(body, "host", host);
    json::put(body, "port", port);
    json::put(body, "username", username);
    json::put(body, "default_database", defaultDatabase);
    json::put(body, "notes", notes);
    json::put(body, "tls_mode", tlsMode);
    json::put(body, "validate", validate);
    // The parameter hides the member of the same name; the typed password gets here only if the
    // caller passes it.
    json::put(body, "password", password);
    return body;
}

} // namespace pindrel
