#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Mapper.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Endpoints.h"
#include "engine/routes/Routes.h"

#include "records/mapping/MappingPreview.h"
#include "records/plans/ExpressionResult.h"

#include <regex>

namespace pindrel::engine {
namespace {

struct CheckBody {
    EndpointsBody endpoints;
    Mapping mapping;
    static CheckBody fromJson(const json::Object& o) { return {EndpointsBody::fromJson(o), o.req<Mapping>("mapping")}; }
};

struct ExpressionBody {
    std::string connectionID, database, table, expression, filter;
    static ExpressionBody fromJson(const json::Object& o)
    {
        return {o.req<std::string>("connection_id"), o.req<std::string>("database"), o.req<std::string>("table"),
                o.req<std::string>("expression"), o.req<std::string>("filter")};
    }
};

std::vector<TypeFinding> notesOf(const Mapping& mapping)
{
    std::vector<TypeFinding> notes;
    for (const auto& pair : mapping.pairs)
        for (const auto& c : pair.columns)
            if (c.included && !c.targetType.empty() && c.sourceType != c.targetType)
                notes.push_back(TypeFinding{"converted", pair.sourceTable + "." + c.sourceColumn + ": " + c.sourceType
                                                             + " is written as " + c.targetType, std::nullopt});
    return notes;
}

Reply preview(const Mapping& mapping)
{
    return Reply::json(PreviewEnvelope{mapping, MappingSummary::counting(mapping), notesOf(mapping)}.toJson());
}

/// A sample value of a column, the same for the same table and column.
std::optional<std::string> sampleValue(const DiscoveredColumn& c, const std::string& table)
{
    const std::uint64_t h = stableHash(table + "." + c.name);
    if (c.dataType.find("int") != std::string::npos)
        return std::to_string(1 + h % 900);
    if (c.dataType == "decimal" || c.dataType == "numeric")
        return std::to_string(h % 500) + ".25";
    if (c.dataType.find("time") != std::string::npos)
        return "2026-11-0" + std::to_string(1 + h % 9) + " 10:15:00";
    if (c.dataType == "boolean" || c.dataType == "tinyint")
        return std::string(h % 2 ? "1" : "0");
    if (c.nullable && h % 3 == 0)
        return std::nullopt;
    return c.name + "-" + std::to_string(h % 97);
}

} // namespace

void addMappingRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    r.add("POST", "/v1/mappings/preview", [&store](const RouteContext& c) {
        const auto e = c.body<EndpointsBody>();
        const auto source = endpointTables(store, e.sourceConnectionID, e.sourceDatabase);
        const auto target = endpointTables(store, e.targetConnectionID, e.targetDatabase);
        return preview(proposeMapping(source, target));
    });

    r.add("POST", "/v1/mappings/check", [&store](const RouteContext& c) {
        const auto b = c.body<CheckBody>();
        const auto source = endpointTables(store, b.endpoints.sourceConnectionID, b.endpoints.sourceDatabase);
        const auto target = endpointTables(store, b.endpoints.targetConnectionID, b.endpoints.targetDatabase);
        return preview(checkMapping(b.mapping, source, target));
    });

    // Simple expressions only: a column, a quoted text, a number, or UPPER/LOWER/TRIM of a column.
    r.add("POST", "/v1/expressions/evaluate", [&store](const RouteContext& c) {
        const auto b = c.body<ExpressionBody>();
        const auto tables = endpointTables(store, b.connectionID, b.database);
        const DiscoveredTable* table = nullptr;
        for (const auto& t : tables)
            if (t.name == b.table)
                table = &t;
        ExpressionResult result;
        if (!table) {
            result.error = "The database has no table " + b.table + ".";
            return Reply::json(result.toJson());
        }
        result.rowFound = true;
        std::vector<SampleValue> sample;
        for (const auto& col : table->columns)
            sample.push_back(SampleValue{col.name, sampleValue(col, table->name)});
        result.sample = sample;
        auto valueOf = [&](const std::string& name) -> std::optional<std::optional<std::string>> {
            for (const auto& s : sample)
                if (s.column == name)
                    return s.value;
            return std::nullopt;
        };
        static const std::regex identifier(R"re(^\s*`?"?([A-Za-z_][A-Za-z0-9_]*)"?`?\s*$)re");
        static const std::regex function(R"re(^\s*(UPPER|LOWER|TRIM)\s*\(\s*`?"?([A-Za-z_][A-Za-z0-9_]*)"?`?\s*\)\s*$)re",
                                         std::regex::icase);
        static const std::regex quoted(R"re(^\s*'([^']*)'\s*$)re");
        static const std::regex number(R"re(^\s*(-?[0-9]+(\.[0-9]+)?)\s*$)re");
        std::smatch m;
        const std::string& x = b.expression;
        if (std::regex_match(x, m, quoted) || std::regex_match(x, m, number)) {
            result.ok = true;
            result.result = m[1].str();
        } else if (std::regex_match(x, m, identifier) && valueOf(m[1].str())) {
            result.ok = true;
            result.result = *valueOf(m[1].str());
        } else if (std::regex_match(x, m, function) && valueOf(m[2].str())) {
            result.ok = true;
            auto v = *valueOf(m[2].str());
            if (v) {
                std::string f = m[1].str();
                for (auto& ch : f)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                if (f == "UPPER")
                    for (auto& ch : *v)
                        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                else if (f == "LOWER")
                    for (auto& ch : *v)
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                else {
                    const auto a = v->find_first_not_of(' '), z = v->find_last_not_of(' ');
                    *v = a == std::string::npos ? "" : v->substr(a, z - a + 1);
                }
            }
            result.result = v;
        } else {
            result.error = "The expression could not be evaluated: only a column, a quoted text, a number, or "
                           "UPPER, LOWER or TRIM of a column are understood.";
        }
        return Reply::json(result.toJson());
    });
}

} // namespace pindrel::engine
