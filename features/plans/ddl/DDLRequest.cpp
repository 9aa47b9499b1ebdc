/*
 * Turns a comparison's two ends into the variant map QML passes around, and back. Both directions
 * must spell the six keys alike: a key renamed on one side only makes that value read back as
 * empty text or the default engine.
 */
#include "features/plans/ddl/DDLRequest.h"

namespace pindrel {
namespace {

// The fallback is silent, so a caller can't tell a misspelt engine name from a real MySQL 8.
DatabaseEngine engineFrom(const QVariant& value)
{
    return json::fromText<DatabaseEngine>(value.toString().toStdString()).value_or(DatabaseEngine::mysql8);
}

QString wireName(DatabaseEngine engine)
{
    const std::string_view text = json::toText(engine);
    // A string_view need not end in a zero byte, so its length goes along with the pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A key absent from the map leaves its text empty; nothing is refused here.
DDLRequest DDLRequest::fromVariant(const QVariantMap& map)
{
    DDLRequest r;
    r.sourceConnectionID = map.value(QStringLiteral("sourceConnectionID")).toString().toStdString();
    r.sourceDatabase = map.value(QStringLiteral("sourceDatabase")).toString().toStdString();
    r.targetConnectionID = map.value(QStringLiteral("targetConnectionID")).toString().toStdString();
    r.targetDatabase = map.value(QStringLiteral("targetDatabase")).toString().toStdString();
    r.sourceEngine = engineFrom(map.value(QStringLiteral("sourceEngine")));
    r.targetEngine = engineFrom(map.value(QStringLiteral("targetEngine")));
    return r;
}

QVariantMap DDLRequest::toVariant() const
{
    return {
        {QStringLiteral("sourceConnectionID"), QString::fromStdString(sourceConnectionID)},
        {QStringLiteral("sourceDatabase"), QString::fromStdString(sourceDatabase)},
        {QStringLiteral("targetConnectionID"), QString::fromStdString(targetConnectionID)},
        {QStringLiteral("targetDatabase"), QString::fromStdString(targetDatabase)},
        {QStringLiteral("sourceEngine"), wireName(sourceEngine)},
        {QStringLiteral("targetEngine"), wireName(targetEngine)},
    };
}

} // namespace pindrel
