/*
 * Builds the JSON replies that mapping tests decode, damage and write back. The column pair and
 * the warning are nested into a table pair, which goes into the mapping beside an unpaired table,
 * and the summary holds the counts of that same mapping. Every call returns a new value, so a test
 * can change its copy freely.
 */
#pragma once
// Realistic engine replies for the mapping records, each written in its record's key order.

#include "records/json/JsonWrite.h"

namespace pindrel::test {

inline json::Json columnPairJson()
{
    return json::Json::parse(R"J({"included":true,"key":true,"expression":"","cast":"","source_column":"id",
        "target_column":"id","source_type":"bigint unsigned","target_type":"bigint"})J");
}

inline json::Json warningJson()
{
    return json::Json::parse(R"J({"severity":"error","code":"type_narrowing","table":"orders","column":"total",
        "message":"decimal(12,2) does not fit numeric(8,2)","remedy":"Widen the target column"})J");
}

inline json::Json tablePairJson()
{
    json::Json pair = json::Json::parse(R"J({"selected":true,"filter":"created_at > '2024-01-01'","columns":[],
        "warnings":[],"source_table":"orders","target_table":"orders","row_estimate":12500000000})J");
    pair["columns"].push_back(columnPairJson());
    // The second column is neither key nor included, so the pair has two columns but counts one.
    json::Json second = columnPairJson();
    second["source_column"] = "total";
    second["target_column"] = "total";
    second["key"] = false;
    second["included"] = false;
    pair["columns"].push_back(second);
    pair["warnings"].push_back(warningJson());
    // The second warning has the other severity and lacks both optional keys.
    json::Json warn = warningJson();
    warn["severity"] = "warn";
    warn.erase("column");
    warn.erase("remedy");
    pair["warnings"].push_back(warn);
    return pair;
}

inline json::Json mappingJson()
{
    // This pair has an empty target and no "warnings" key at all, which is different from an empty
    // list.
    json::Json unpaired = json::Json::parse(R"J({"selected":false,"filter":"","columns":[],
        "source_table":"audit_log","target_table":"","row_estimate":0})J");
    return json::Json{{"pairs", json::Json::array({tablePairJson(), unpaired})}};
}

inline json::Json summaryJson()
{
    // Must follow mappingJson(): two pairs, of which only orders is selected, with one included
    // column, one warn and one error, while audit_log is the unpaired one.
    return json::Json::parse(R"J({"pairs":2,"selected":1,"columns":1,"warnings":1,"errors":1,"unpaired":1})J");
}

inline json::Json typeFindingJson()
{
    return json::Json::parse(R"J({"verdict":"narrowed","summary":"bigint unsigned becomes bigint",
        "remedy":"Values above 9223372036854775807 fail"})J");
}

inline json::Json driftJson()
{
    return json::Json::parse(R"J({"kind":"column_added","side":"source","table":"orders","column":"note",
        "detail":"orders.note (text) is new on the source","applied":true,"blocking":false})J");
}

} // namespace pindrel::test
