/*
 * Packs a mapping's connections, databases and engine names into one map with string keys, or
 * returns nothing while the mapping is incomplete.
 */
#include "features/mapping/model/CompareRequest.h"

#include "features/mapping/model/MappingModel.h"
#include "records/json/JsonRead.h"

namespace pindrel {

namespace {

QString wireName(DatabaseEngine engine)
{
    const std::string_view text = json::toText(engine);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<QVariantMap> compareRequest(const MappingModel& model)
{
    const auto& sourceID = model.sourceConnectionID();
    const auto& targetID = model.targetConnectionID();
    const auto& sourceDB = model.sourceDatabase();
    const auto& targetDB = model.targetDatabase();
    // This must precede the dereferences below. It tests presence only, so an end holding an empty
    // string passes.
    if (!sourceID || !targetID || !sourceDB || !targetDB)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("sourceConnectionID"), *sourceID},
                       {QStringLiteral("sourceDatabase"), *sourceDB},
                       {QStringLiteral("targetConnectionID"), *targetID},
                       {QStringLiteral("targetDatabase"), *targetDB},
                       {QStringLiteral("sourceEngine"), wireName(model.engine(*sourceID))},
                       {QStringLiteral("targetEngine"), wireName(model.engine(*targetID))}};
}

} // namespace pindrel
