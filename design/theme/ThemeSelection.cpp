/*
 * Turns the user's look into JSON text and back. Writing and reading use the same three keys, so a
 * key renamed on one side must be renamed on the other.
 */
#include "design/theme/ThemeSelection.h"

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <QStringEncoder>

namespace pindrel {

const QString& ThemeSelection::defaultJSON()
{
    static const QString text = defaultSelection().json();
    return text;
}

QString ThemeSelection::json() const
{
    try {
        json::Json object = json::Json::object();
        json::put(object, "accent", accent);
        json::put(object, "appearance", appearance);
        json::put(object, "ambience", ambience);
        return QString::fromStdString(json::dump(object));
    } catch (const std::exception&) {
        return QStringLiteral("{}");
    }
}

ThemeSelection ThemeSelection::fromJSON(const QString& text)
{
    // Text with an unpaired surrogate has no valid UTF-8 form. The error flag is set by the
    // conversion, so it has to be read after the bytes are made.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const QByteArray bytes = toUtf8(text);
    if (toUtf8.hasError())
        return defaultSelection();
    try {
        json::Value root(json::parseDocument(bytes.toStdString()));
        const json::Object object = root.object();
        // Filled field by field, but returned only once all three have been read; a decoding error
        // midway drops the partial result.
        ThemeSelection selection;
        selection.accent = object.req<Accent>("accent");
        selection.appearance = object.req<AppearancePreference>("appearance");
        selection.ambience = object.req<Ambience>("ambience");
        return selection;
    } catch (const json::DecodeError&) {
        return defaultSelection();
    }
}

} // namespace pindrel
