#pragma once
// The two ends of a DDL comparison: what the comparison sheet compares and the schema change sheet plans
// for. The engines only serve what the sheets show; no request carries them.

#include "records/connections/DatabaseEngine.h"

#include <QVariantMap>

#include <string>

namespace pindrel {

struct DDLRequest {
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    DatabaseEngine sourceEngine = DatabaseEngine::mysql8;
    DatabaseEngine targetEngine = DatabaseEngine::mysql8;

    /// The four ends joined, engines left out.
    std::string id() const
    {
        return sourceConnectionID + "/" + sourceDatabase + "->" + targetConnectionID + "/" + targetDatabase;
    }
    bool operator==(const DDLRequest&) const = default;

    /// How QML hands a request over: the four texts and the engines' wire names ("mysql_8"); an unknown
    /// engine name reads as MySQL 8.
    static DDLRequest fromVariant(const QVariantMap& map);
    QVariantMap toVariant() const;
};

} // namespace pindrel
