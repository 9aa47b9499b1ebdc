/*
 * Builds a workbook as a set of XML parts and hands them to storedZip. One pass over the sheets
 * adds a content type, a workbook entry, a relationship and a worksheet part for each; the four
 * agree because they are built from the same one-based number. Sheet names are first settled by
 * worksheetName against those already given out. Cell texts and sheet names are escaped before
 * they enter the XML.
 */
#include "engine/exports/XlsxWorkbook.h"

#include "engine/exports/MarkupEscape.h"
#include "engine/exports/ZipArchive.h"

#include <QString>

#include <algorithm>

namespace pindrel::engine {
namespace {

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::size_t kMaxNameLength = 31;

// Columns count in base 26 without a zero digit, so one is taken off before each division. Index
// 25 gives Z; index 26 starts at n = 27, which gives A and leaves n = 1, which puts another A in
// front: AA.
std::string columnName(std::size_t index)
{
    std::string out;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        out.insert(out.begin(), static_cast<char>('A' + (n - 1) % 26));
    return out;
}

std::string worksheet(const Sheet& sheet)
{
    std::string out = std::string(kHeader) + "<worksheet xmlns=\"" + kMain + "\"><sheetData>";
    std::size_t r = 0;
    // Header and data rows share the counter r, so the header is row 1 and the first data row is
    // row 2.
    auto row = [&](const std::vector<std::optional<std::string>>& cells, bool header) {
        ++r;
        out += "<row r=\"" + std::to_string(r) + "\">";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // An absent cell needs no placeholder, since each written cell carries its own
            // reference, such as C5.
            if (!cells[c])
                continue;
            const std::string ref = columnName(c) + std::to_string(r);
            // The numeric flags may be fewer than the cells; columns beyond them are written as
            // text, and so is the header.
            const bool number = !header && c < sheet.numeric.size() && sheet.numeric[c];
            if (number)
                out += "<c r=\"" + ref + "\"><v>" + markupEscape(*cells[c]) + "</v></c>";
            else
                out += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + markupEscape(*cells[c])
                    + "</t></is></c>";
        }
        out += "</row>";
    };
    row(std::vector<std::optional<std::string>>(sheet.header.begin(), sheet.header.end()), true);
    for (const auto& cells : sheet.rows)
        row(cells, false);
    return out + "</sheetData></worksheet>";
}

std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// At most `length` characters, never cutting one in two.
std::string shortened(const std::string& text, std::size_t length)
{
    const QString s = QString::fromStdString(text);
    return s.size() <= static_cast<qsizetype>(length) ? text : s.left(static_cast<qsizetype>(length)).toStdString();
}

} // namespace

std::string worksheetName(const std::string& wanted, const std::vector<std::string>& taken)
{
    std::string base;
    // The forbidden characters are all ASCII, so replacing single bytes cannot damage a multi-byte
    // UTF-8 character.
    for (const char c : wanted)
        base += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
    // Excel refuses an apostrophe at either end of a name. Dropping the leading ones can leave
    // nothing, so the fallback name comes after this.
    while (!base.empty() && base.front() == '\'')
        base.erase(base.begin());
    if (base.empty())
        base = "Sheet";
    auto isTaken = [&](const std::string& name) {
        // Excel takes names that differ only in case as the same, so "Data" collides with "data".
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return lower(t) == lower(name); });
    };
    std::string name = shortened(base, kMaxNameLength);
    for (int n = 2; isTaken(name); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The suffix is taken off the limit before the cut: " (2)" has 4 characters, so 27 of the
        // base remain and the name ends at 31.
        name = shortened(base, kMaxNameLength - suffix.size()) + suffix;
    }
    while (!name.empty() && name.back() == '\'')
        name.back() = '_';
    return name;
}

std::string xlsxWorkbook(const std::vector<Sheet>& sheets)
{
    std::string types = std::string(kHeader)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    std::string workbook = std::string(kHeader) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations
        + "\"><sheets>";
    std::string relations = std::string(kHeader) + "<Relationships xmlns=\"" + kPackageRelations + "\">";
    std::vector<std::pair<std::string, std::string>> parts;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string part = "xl/worksheets/sheet" + n + ".xml";
        // The argument is evaluated before the push, so the new name is compared with those of the
        // earlier sheets only.
        names.push_back(worksheetName(sheets[i].name, names));
        types += "<Override PartName=\"/" + part
            + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"" + markupEscape(names.back()) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelations + "/worksheet\" Target=\"worksheets/sheet"
            + n + ".xml\"/>";
        parts.emplace_back(part, worksheet(sheets[i]));
    }
    types += "</Types>";
    workbook += "</sheets></workbook>";
    // Takes the first number after the sheets: with three sheets they hold rId1 to rId3 and the
    // styles get rId4.
    relations += "<Relationship Id=\"rId" + std::to_string(sheets.size() + 1) + "\" Type=\"" + kRelations
        + "/styles\" Target=\"styles.xml\"/></Relationships>";
    // The cells written above name no style, so they use the single entry of cellXfs. Excel
    // reserves the first two fills for none and gray125, which is why both are listed though no
    // cell uses the second.
    const std::string styles = std::string(kHeader) + "<styleSheet xmlns=\"" + kMain + "\">"
        + "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
          "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
          "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
          "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
          "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
          "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
          "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
          "</styleSheet>";
    // Readers start at this part to find the workbook, so its target must match the entry name
    // used below.
    const std::string rootRelations = std::string(kHeader) + "<Relationships xmlns=\"" + kPackageRelations
        + "\"><Relationship Id=\"rId1\" Type=\"" + kRelations + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
        + "</Relationships>";

    // These names must agree with the content types and relationship targets above. Targets in the
    // workbook's relationships are relative to xl/, so "styles.xml" there is "xl/styles.xml" here.
    std::vector<std::pair<std::string, std::string>> entries{
        {"[Content_Types].xml", types},
        {"_rels/.rels", rootRelations},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", relations},
        {"xl/styles.xml", styles},
    };
    for (auto& p : parts)
        entries.push_back(std::move(p));
    return storedZip(entries);
}

} // namespace pindrel::engine
