/*
 * Builds one JSON object from an export's run and its sections, kept in their order, and returns
 * it as indented text.
 */
#include "engine/exports/JsonExport.h"

#include "records/json/JsonWrite.h"

namespace pindrel::engine {

std::string jsonExport(const ExportContent& content)
{
    json::Json body = json::Json::object();
    json::put(body, "comparison", content.run);
    json::Json differences = json::Json::array();
    for (const auto& section : content.sections) {
        json::Json s = json::Json::object();
        json::put(s, "table", section.table);
        json::put(s, "kind", section.kind);
        json::put(s, "found", section.found);
        json::put(s, "columns", section.columns);
        json::put(s, "rows", section.rows);
        differences.push_back(std::move(s));
    }
    body["differences"] = std::move(differences);
    // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw and
    // lose the whole export over one bad cell.
    return body.dump(2, ' ', false, json::Json::error_handler_t::replace) + "\n";
}

} // namespace pindrel::engine
