/*
 * Converts an activity to and from JSON, words it for display and hashes it. fromJson and toJson
 * use the same seven keys, and the hash takes in the same seven fields, so a new field has to be
 * added in all three places.
 */
#include "records/activity/EngineActivity.h"

#include <QString>

namespace pindrel {

namespace {

// Every word's first letter in title case and the rest in lower case, words ending at white space only;
// the case mappings are Unicode's own, so the user's locale plays no part.
QString capitalised(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is joined into one code point, so letters outside the 16-bit range are
        // mapped whole. A lone surrogate passes as a single unit.
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
        const QString piece = text.mid(i, width);
        if (QChar::isSpace(c)) {
            out += piece;
            wordStart = true;
        } else if (wordStart) {
            // Title case differs from upper case for a few letters: ǆ becomes ǅ, not Ǆ. A digit
            // also uses up the word's start, so "2nd PASS" gives "2nd Pass".
            const char32_t title = QChar::toTitleCase(c);
            out += QString::fromUcs4(&title, 1);
            wordStart = false;
        } else {
            out += piece.toLower();
        }
        i += width;
    }
    return out;
}

} // namespace

// Only the phase is recased; the table name stays as it is. An empty table and a row count below 1
// are left out, so "copying" alone gives "Copying".
std::string EngineActivity::summary(const QLocale& locale) const
{
    QString text = capitalised(QString::fromStdString(phase));
    if (!table.empty())
        text += u' ' + QString::fromStdString(table);
    if (rows >= 1)
        text += QStringLiteral(" \u00B7 ") + locale.toString(static_cast<qlonglong>(rows)) + QStringLiteral(" rows");
    return text.toStdString();
}

EngineActivity EngineActivity::fromJson(const json::Object& o)
{
    EngineActivity a;
    a.runID = o.req<std::string>("run_id");
    a.kind = o.req<std::string>("kind");
    a.phase = o.req<std::string>("phase");
    a.table = o.req<std::string>("table");
    a.rows = o.req<std::int64_t>("rows");
    a.stillSeconds = o.req<double>("still_seconds");
    a.elapsedSeconds = o.req<double>("elapsed_seconds");
    return a;
}

json::Json EngineActivity::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "run_id", runID);
    json::put(j, "kind", kind);
    json::put(j, "phase", phase);
    json::put(j, "table", table);
    json::put(j, "rows", rows);
    json::put(j, "still_seconds", stillSeconds);
    json::put(j, "elapsed_seconds", elapsedSeconds);
    return j;
}

} // namespace pindrel

namespace {

// The running seed is mixed in at each step, so order matters: swapping the values of kind and
// phase normally changes the hash.
void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// 0.0 and -0.0 are equal, so they must hash alike.
std::size_t hashDouble(double d) { return std::hash<double>{}(d == 0 ? 0.0 : d); }

} // namespace

// Only fields that operator== compares may go in, or equal activities could hash differently. As
// the clocks count too, an activity stored as a key is not found again once they have advanced.
std::size_t std::hash<pindrel::EngineActivity>::operator()(const pindrel::EngineActivity& a) const noexcept
{
    std::size_t seed = 0;
    combine(seed, std::hash<std::string>{}(a.runID));
    combine(seed, std::hash<std::string>{}(a.kind));
    combine(seed, std::hash<std::string>{}(a.phase));
    combine(seed, std::hash<std::string>{}(a.table));
    combine(seed, std::hash<std::int64_t>{}(a.rows));
    combine(seed, hashDouble(a.stillSeconds));
    combine(seed, hashDouble(a.elapsedSeconds));
    return seed;
}
