/*
 * Proposes and checks table mappings between two connections, and evaluates simple column
 * expressions against a made-up row. Both mapping routes load the source and target tables through
 * endpointTables and end in preview, which adds a summary and conversion notes. The expression
 * route builds one sample row from the table's columns, then hands evaluateSimple a callback that
 * looks values up in that row. Nested optionals run through this part: the outer one says whether
 * there is an answer, the inner one whether that answer is SQL NULL.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Mapper.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Endpoints.h"
#include "engine/routes/Routes.h"

#include "records/mapping/MappingPreview.h"
#include "records/plans/ExpressionResult.h"

#include <functional>
#include <regex>

namespace pindrel::engine {
namespace {

struct CheckBody {
    EndpointsBody endpoints;
    Mapping mapping;
    // The endpoint fields are read from the same JSON object, so they sit beside "mapping" and not
    // in an object of their own.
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

// Notes each included column whose type changes, for example "orders.total: decimal is written as
// double". Excluded columns, those without a target type and those with equal types give no note.
// Types are compared as plain text.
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
    // Every value derives from this hash, so repeated requests show the same row. For a hash of
    // 1234 an integer column gives 335, a decimal one 234.25, a time one 2 November, and a text
    // column "city" gives "city-70".
    const std::uint64_t h = stableHash(table + "." + c.name);
    // The tests run in order and the first match wins. This one looks for a part of the name, so
    // bigint counts as well.
    if (c.dataType.find("int") != std::string::npos)
        return std::to_string(1 + h % 900);
    if (c.dataType == "decimal" || c.dataType == "numeric")
        return std::to_string(h % 500) + ".25";
    // The remainder plus one stays between 1 and 9, which keeps the day at two digits after the
    // fixed zero.
    if (c.dataType.find("time") != std::string::npos)
        return "2026-11-0" + std::to_string(1 + h % 9) + " 10:15:00";
    if (c.dataType == "boolean" || c.dataType == "tinyint")
        return std::string(h % 2 ? "1" : "0");
    // Only columns that matched none of the types above can be NULL, and only if nullable and the
    // hash divides by three.
    if (c.nullable && h % 3 == 0)
        return std::nullopt;
    return c.name + "-" + std::to_string(h % 97);
}


using ColumnValue = std::function<std::optional<std::optional<std::string>>(const std::string&)>;

/// A column name, bare or quoted with backticks or double quotes (the quote doubled inside).
const std::string columnPattern = R"re((`(?:[^`]|``)+`|"(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*))re";

std::string unquoted(const std::string& name)
{
    if (name.size() < 2 || (name.front() != '`' && name.front() != '"'))
        return name;
    const char quote = name.front();
    std::string out;
    // Runs between the outer quotes and skips the second of each doubled quote: `a``b` adds a,
    // adds one backtick, steps over the next, then adds b.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        out += name[i];
        if (name[i] == quote)
            ++i;
    }
    return out;
}

// Strips the quotes from a CASE branch, so 'yes' gives yes while the number 12 passes unchanged.
std::string literal(const std::string& text)
{
    return text.size() >= 2 && text.front() == '\'' ? text.substr(1, text.size() - 2) : text;
}

/// What the stand-in understands of SQL: a column, a quoted text, a number, UPPER, LOWER or TRIM of a
/// column, COALESCE of a column and a text, LEFT of a column and a length, and a CASE comparing a column
/// with a text. Absent when the expression is none of these or names no column of the row; an inner
/// absent value is SQL NULL.
std::optional<std::optional<std::string>> evaluateSimple(const std::string& x, const ColumnValue& valueOf)
{
    // The column pattern and the value pattern each add exactly one capture group; the m[...]
    // indexes below rely on that. In the CASE form, group 1 is the column, 2 the compared text, 3
    // the THEN value and 4 the ELSE value.
    const std::string c = columnPattern;
    const std::string value = R"re(('[^']*'|-?[0-9]+(?:\.[0-9]+)?))re";
    static const std::regex quoted(R"re(^\s*'([^']*)'\s*$)re");
    static const std::regex number(R"re(^\s*(-?[0-9]+(\.[0-9]+)?)\s*$)re");
    static const std::regex column(R"re(^\s*)re" + c + R"re(\s*$)re");
    static const std::regex function(R"re(^\s*(UPPER|LOWER|TRIM)\s*\(\s*)re" + c + R"re(\s*\)\s*$)re",
                                     std::regex::icase);
    static const std::regex coalesce(R"re(^\s*COALESCE\s*\(\s*)re" + c + R"re(\s*,\s*'([^']*)'\s*\)\s*$)re",
                                     std::regex::icase);
    static const std::regex left(R"re(^\s*LEFT\s*\(\s*)re" + c + R"re(\s*,\s*([0-9]{1,6})\s*\)\s*$)re",
                                 std::regex::icase);
    static const std::regex caseWhen(R"re(^\s*CASE\s+WHEN\s+)re" + c + R"re(\s*=\s*'([^']*)'\s+THEN\s+)re" + value
                                         + R"re(\s+ELSE\s+)re" + value + R"re(\s+END\s*$)re",
                                     std::regex::icase);
    // libstdc++'s matcher recurses per character; a long text is not one of these forms anyway.
    if (x.size() > 1000)
        return std::nullopt;
    std::smatch m;
    // Both patterns keep their content in group 1, so a text arrives without its quotes and a
    // number as written.
    if (std::regex_match(x, m, quoted) || std::regex_match(x, m, number))
        return std::optional<std::string>(m[1].str());
    if (std::regex_match(x, m, column))
        return valueOf(unquoted(m[1].str()));
    if (std::regex_match(x, m, function)) {
        auto v = valueOf(unquoted(m[2].str()));
        // Hands back an unknown column or a NULL as it is, so UPPER of NULL stays NULL; below this
        // point there is a text to change.
        if (!v || !*v)
            return v;
        std::string f = m[1].str();
        std::string& text = **v;
        // The pattern ignores case, so the first letter may be either case; it is enough to tell
        // the three functions apart, with TRIM as the remaining one.
        if (f[0] == 'U' || f[0] == 'u')
            for (auto& ch : text)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        else if (f[0] == 'L' || f[0] == 'l')
            for (auto& ch : text)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else {
            // Trims spaces only, not tabs. For "  ab " the bounds are 2 and 3, giving "ab"; a text
            // of spaces alone finds no bound and becomes empty.
            const auto a = text.find_first_not_of(' '), z = text.find_last_not_of(' ');
            text = a == std::string::npos ? "" : text.substr(a, z - a + 1);
        }
        return v;
    }
    if (std::regex_match(x, m, coalesce)) {
        auto v = valueOf(unquoted(m[1].str()));
        // The fallback replaces a NULL only; an unknown column stays absent and so leads to the
        // error reply.
        if (v && !*v)
            *v = m[2].str();
        return v;
    }
    if (std::regex_match(x, m, left)) {
        auto v = valueOf(unquoted(m[1].str()));
        // The pattern allows at most six digits, so stoul cannot overflow. A length beyond the end
        // returns the whole text, and the length counts bytes, not characters.
        if (v && *v)
            **v = (*v)->substr(0, std::stoul(m[2].str()));
        return v;
    }
    if (std::regex_match(x, m, caseWhen)) {
        const auto v = valueOf(unquoted(m[1].str()));
        if (!v)
            return v;
        // A NULL equals nothing, so it takes the ELSE branch as in SQL. The comparison is
        // case-sensitive although the keywords are not.
        const bool matches = *v && **v == m[2].str();
        return std::optional<std::string>(literal(matches ? m[3].str() : m[4].str()));
    }
    return std::nullopt;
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

    // Simple expressions only (see evaluateSimple).
    r.add("POST", "/v1/expressions/evaluate", [&store](const RouteContext& c) {
        const auto b = c.body<ExpressionBody>();
        const auto tables = endpointTables(store, b.connectionID, b.database);
        // Points into `tables`, which lives until the handler returns.
        const DiscoveredTable* table = nullptr;
        for (const auto& t : tables)
            if (t.name == b.table)
                table = &t;
        ExpressionResult result;
        // An unknown table is reported inside a normal reply with an error text, whereas an
        // unknown connection or database has already thrown 404 in endpointTables.
        if (!table) {
            result.error = "The database has no table " + b.table + ".";
            return Reply::json(result.toJson());
        }
        result.rowFound = true;
        std::vector<SampleValue> sample;
        for (const auto& col : table->columns)
            sample.push_back(SampleValue{col.name, sampleValue(col, table->name)});
        result.sample = sample;
        // Column names must match exactly, including case. No match returns an absent outer value;
        // a column whose sample is NULL returns a present outer value with an empty inner one.
        auto valueOf = [&](const std::string& name) -> std::optional<std::optional<std::string>> {
            for (const auto& s : sample)
                if (s.column == name)
                    return s.value;
            return std::nullopt;
        };
        // Tests the outer value only, so an expression that yields NULL still counts as ok, with
        // an absent result.
        if (const auto value = evaluateSimple(b.expression, valueOf)) {
            result.ok = true;
            result.result = *value;
        } else {
            result.error = "The expression could not be evaluated: only a column, a quoted text, a number, "
                           "UPPER, LOWER, TRIM, COALESCE or LEFT of a column, or a CASE comparing a column "
                           "with a text are understood.";
        }
        return Reply::json(result.toJson());
    });
}

} // namespace pindrel::engine
