/*
 * Turns symbol names into text that draws as an icon in an icon font. One constant table pairs
 * each name with the font's own name and a code point. materialName, symbolCodePoint and
 * knownSymbols read that table and symbolGlyph builds on symbolCodePoint, so one new row makes a
 * name known to all of them. An unknown name gives an empty result rather than an error, and only
 * symbolGlyph logs it.
 */
#include "design/icons/Symbols.h"

#include <QFontDatabase>
#include <QLoggingCategory>

#include <array>
#include <utility>

namespace pindrel {
namespace {

// A category of its own lets logging rules filter the missing-glyph warnings by this name.
Q_LOGGING_CATEGORY(lcSymbols, "pindrel.design.symbols")

struct Entry {
    // The name callers ask for and the key of the lookup; plain ASCII, so it can be compared and
    // converted as Latin-1.
    const char* symbol;
    // Rows may share a font name and code point: "play" and "play.fill" both give play_arrow and
    // 0xe037.
    const char* material;
    // This value decides what is drawn. The font name beside it plays no part in that, so the two
    // have to be changed together.
    char32_t codePoint;
};

// Symbol name, Material Icons name and code point (from the font's code point list).
constexpr std::array entries{
    Entry{"checkmark", "check", 0xe5ca},
    Entry{"checkmark.circle.fill", "check_circle", 0xe86c},
    Entry{"checkmark.seal.fill", "verified", 0xef76},
    Entry{"xmark.circle.fill", "cancel", 0xe5c9},
    Entry{"exclamationmark.triangle.fill", "warning", 0xe002},
    Entry{"exclamationmark.octagon.fill", "report", 0xe160},
    Entry{"exclamationmark.circle.fill", "error", 0xe000},
    Entry{"info.circle.fill", "info", 0xe88e},
    Entry{"clock.fill", "schedule", 0xe8b5},
    Entry{"magnifyingglass", "search", 0xe8b6},
    Entry{"arrow.triangle.2.circlepath", "sync", 0xe627},
    Entry{"arrow.clockwise", "refresh", 0xe5d5},
    Entry{"arrow.left.arrow.right", "swap_horiz", 0xe8d4},
    Entry{"arrow.left.arrow.right.square", "compare_arrows", 0xe915},
    Entry{"cylinder.split.1x2", "storage", 0xe1db},
    Entry{"circle.dotted", "donut_large", 0xe917},
    Entry{"square.grid.2x2", "grid_view", 0xe9b0},
    Entry{"calendar", "calendar_today", 0xe935},
    Entry{"calendar.badge.clock", "event_repeat", 0xeb7b},
    Entry{"calendar.circle", "today", 0xe8df},
    Entry{"clock", "access_time", 0xe192},
    Entry{"bolt", "bolt", 0xea0b},
    Entry{"pause", "pause", 0xe034},
    Entry{"play", "play_arrow", 0xe037},
    Entry{"pause.circle", "pause_circle_outline", 0xe036},
    Entry{"checkmark.circle", "check_circle_outline", 0xe92d},
    Entry{"exclamationmark.shield", "gpp_maybe", 0xf014},
    Entry{"wrench.and.screwdriver", "build", 0xe869},
    Entry{"square.stack.3d.down.right", "filter_none", 0xe3e0},
    Entry{"square.stack.3d.up", "layers", 0xe53b},
    Entry{"antenna.radiowaves.left.and.right", "sensors", 0xe51e},
    Entry{"bell", "notifications", 0xe7f4},
    Entry{"gearshape", "settings", 0xe8b8},
    Entry{"paintpalette", "palette", 0xe40a},
    Entry{"sparkles", "auto_awesome", 0xe65f},
    Entry{"circle.lefthalf.filled", "contrast", 0xeb37},
    Entry{"hammer", "hardware", 0xea59},
    Entry{"hammer.fill", "hardware", 0xea59},
    Entry{"bolt.horizontal.circle.fill", "offline_bolt", 0xe932},
    Entry{"power", "power_settings_new", 0xe8ac},
    Entry{"power.circle.fill", "power_settings_new", 0xe8ac},
    Entry{"play.fill", "play_arrow", 0xe037},
    Entry{"plus", "add", 0xe145},
    Entry{"pencil", "edit", 0xe3c9},
    Entry{"trash", "delete", 0xe872},
    Entry{"archivebox", "inventory_2", 0xe1a1},
    Entry{"tray.and.arrow.up", "unarchive", 0xe169},
    Entry{"slider.horizontal.3", "tune", 0xe429},
    Entry{"chevron.up.chevron.down", "unfold_more", 0xe5d7},
    Entry{"chevron.left.forwardslash.chevron.right", "code", 0xe86f},
    Entry{"square.and.arrow.down", "file_download", 0xe2c4},
    Entry{"arrow.triangle.branch", "call_split", 0xe0b6},
    Entry{"arrow.right", "arrow_forward", 0xe5c8},
    Entry{"terminal", "terminal", 0xeb8e},
    Entry{"checkmark.seal", "verified", 0xef76},
    Entry{"xmark.octagon.fill", "highlight_off", 0xe888},
    Entry{"plus.circle.fill", "add_circle", 0xe147},
    Entry{"touchid", "lock", 0xe897},
    Entry{"arrow.up.circle.fill", "publish", 0xe255},
    Entry{"arrow.down.circle.fill", "get_app", 0xe884},
    Entry{"1.square", "looks_one", 0xe400},
    Entry{"lock.shield", "security", 0xe32a},
    Entry{"bolt.fill", "bolt", 0xea0b},
    Entry{"eye", "visibility", 0xe8f4},
    Entry{"eye.slash", "visibility_off", 0xe8f5},
    Entry{"desktopcomputer", "computer", 0xe30a},
    Entry{"network", "lan", 0xeb2f},
    Entry{"arrow.up", "arrow_upward", 0xe5d8},
    Entry{"arrow.down", "arrow_downward", 0xe5db},
    Entry{"arrow.left", "arrow_back", 0xe5c4},
    Entry{"info.circle", "info_outline", 0xe88f},
    Entry{"arrow.up.circle", "arrow_circle_up", 0xf182},
    Entry{"arrow.down.circle", "arrow_circle_down", 0xf181},
    Entry{"cylinder", "view_agenda", 0xe8e9},
    Entry{"cylinder.split.1x2.fill", "dns", 0xe875},
    Entry{"line.3.horizontal", "menu", 0xe5d2},
    Entry{"line.3.horizontal.decrease", "filter_list", 0xe152},
    Entry{"line.3.horizontal.decrease.circle.fill", "filter_alt", 0xef4f},
    Entry{"checkmark.square.fill", "check_box", 0xe834},
    Entry{"square", "check_box_outline_blank", 0xe835},
    Entry{"checklist", "checklist", 0xe6b1},
    Entry{"tablecells", "table_chart", 0xe265},
    Entry{"arrow.counterclockwise", "replay", 0xe042},
    Entry{"plus.circle", "add_circle_outline", 0xe148},
    Entry{"function", "functions", 0xe24a},
    Entry{"chevron.right", "chevron_right", 0xe5cc},
    Entry{"chevron.down", "expand_more", 0xe5cf},
    Entry{"chevron.left", "chevron_left", 0xe5cb},
    Entry{"doc.on.doc", "content_copy", 0xe14d},
    Entry{"stop.circle", "stop_circle", 0xef71},
    Entry{"stop.fill", "stop", 0xe047},
    Entry{"wrench.and.screwdriver.fill", "build", 0xe869},
    Entry{"chart.bar", "bar_chart", 0xe26b},
    Entry{"list.bullet.rectangle", "list_alt", 0xe0ee},
    Entry{"xmark", "close", 0xe5cd},
    Entry{"folder", "folder", 0xe2c7},
    Entry{"square.and.pencil", "edit_note", 0xe745},
    Entry{"square.and.arrow.down.fill", "file_download", 0xe2c4},
    Entry{"doc", "description", 0xe873},
    Entry{"list.bullet", "list", 0xe896},
    Entry{"waveform.path.ecg", "monitor_heart", 0xeaa2},
    Entry{"exclamationmark.triangle", "warning_amber", 0xf083},
    Entry{"paperplane", "send", 0xe163},
    Entry{"play.circle", "play_circle_outline", 0xe039},
    Entry{"pause.circle.fill", "pause_circle_filled", 0xe035},
    Entry{"key.slash", "key_off", 0xeb84},
    Entry{"menubar.rectangle", "web_asset", 0xe069},
    Entry{"menubar.arrow.up.rectangle", "open_in_browser", 0xe89d},
    Entry{"square.and.arrow.up", "file_upload", 0xe2c6},
    Entry{"doc.text", "description", 0xe873},
    Entry{"trash.fill", "delete", 0xe872},
    Entry{"checkmark.shield", "verified_user", 0xe8e8},
};

// Goes through the table from the top and returns the first exact, case-sensitive match, so a
// second row with the same name would never be reached. The pointer aims into the constant table:
// it stays valid for the whole run and must not be deleted.
const Entry* find(const QString& symbol)
{
    // Comparing with the literal directly avoids building a QString for every row passed.
    for (const Entry& e : entries)
        if (symbol == QLatin1String(e.symbol))
            return &e;
    // Null is the one sign for an unknown name; the callers turn it into an empty optional.
    return nullptr;
}

} // namespace

std::optional<QString> materialName(const QString& symbol)
{
    // For "trash.fill" the row found gives "delete".
    if (const Entry* e = find(symbol))
        return QString::fromLatin1(e->material);
    return std::nullopt;
}

std::optional<char32_t> symbolCodePoint(const QString& symbol)
{
    // For "gearshape" this gives 0xe8b8, a bare code point that symbolGlyph makes into text.
    if (const Entry* e = find(symbol))
        return e->codePoint;
    return std::nullopt;
}

QStringList knownSymbols()
{
    // Built anew on each call, in table order. Names that share a glyph are listed separately,
    // such as "hammer" and "hammer.fill".
    QStringList names;
    for (const Entry& e : entries)
        names << QString::fromLatin1(e.symbol);
    return names;
}

QString symbolFontFile()
{
    // Only the path is given: this call neither checks that the file is there nor loads it.
    return QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
}

QString symbolFontFamily() { return QStringLiteral("Material Icons"); }

QString symbolGlyph(const QString& symbol)
{
    // No name means no icon is wanted, so this returns before the lookup and its warning.
    if (symbol.isEmpty())
        return {};
    const auto cp = symbolCodePoint(symbol);
    if (!cp) {
        // Logged on each call with an unknown name, so a binding that asks again logs again.
        qCWarning(lcSymbols) << "no glyph for the symbol" << symbol;
        return {};
    }
    const char32_t text[] = {*cp};
    // The array has no closing zero, so the length 1 has to be passed; without it fromUcs4 would
    // read on past the element. For "plus" the text is the single character U+E145.
    return QString::fromUcs4(text, 1);
}

// Gives QML the same lookup as C++ callers, warning included.
QString Symbols::glyph(const QString& symbol) const { return symbolGlyph(symbol); }

} // namespace pindrel
