/*
 * Serves the export settings of a project and writes a comparison to files. The settings routes
 * both answer through settingsOf, which combines the default root, the root chosen for the project
 * and, when a comparison is named, a suggested folder for it. The export route checks the format,
 * builds the content inside a store read and writes the files after that read has ended, so the
 * file work does not hold up the store.
 */
#include "engine/Engine.h"
#include "engine/exports/ExportContent.h"
#include "engine/exports/ExportWriter.h"
#include "engine/exports/OutputPaths.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/runs/RunLookup.h"

#include "records/exports/ExportSettings.h"

#include "platform/paths/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pindrel::engine {
namespace {

struct ExportBody {
    std::string directory;
    std::string format;
    bool rows;
    static ExportBody fromJson(const json::Object& o)
    {
        return {o.req<std::string>("directory"), o.req<std::string>("format"), o.req<bool>("rows")};
    }
};

struct RootBody {
    std::string root;
    static RootBody fromJson(const json::Object& o) { return {o.req<std::string>("root")}; }
};

std::string defaultRoot() { return platform::homeFolder() + "/Documents/Pindrel Exports"; }

// Formats the calendar day in UTC, since no time zone is applied: 23:30 UTC on 5 March 2026 gives
// "2026-03-05" whatever the local date. The padded numbers make folder names sort by date.
std::string day(Timestamp at)
{
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(at)};
    // Ten characters and the terminator fit for four-digit years; snprintf cuts off longer text
    // instead of overrunning.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Every export of the project goes under the root, by project, plan and day.
ExportSettings settingsOf(const EngineState& state, const std::string& project,
                          const std::optional<std::string>& comparison)
{
    const auto p = std::find_if(state.projects.begin(), state.projects.end(),
                                [&](const DaemonProject& d) { return d.id == project; });
    if (p == state.projects.end())
        throw ApiFailure(404, "project_not_found", "No project has the id " + project + ".");
    // Stays absent both when the project has no settings entry and when its entry holds no root;
    // either way the default root applies.
    std::optional<std::string> chosen;
    for (const auto& settings : state.settings)
        if (settings.project == project)
            chosen = settings.exportRoot;
    ExportSettings out;
    out.default_ = defaultRoot();
    out.chosen = chosen.has_value();
    out.root = chosen.value_or(out.default_);
    // An unknown comparison, or one of another project, leaves the suggestion unset and is not an
    // error.
    if (comparison)
        for (const auto& e : state.comparisons)
            if (e.record.runID == *comparison && e.project == project) {
                // With root /exports, project Shop, plan Nightly and a start on 5 March 2026, this
                // gives /exports/Shop/Nightly/2026-03-05, provided safeName leaves both names as
                // they are. A run without a start time falls under 1970-01-01.
                const std::filesystem::path folder = std::filesystem::path(out.root) / safeName(p->name)
                    / safeName(e.record.planName) / day(e.record.startedAt.value_or(Timestamp{}));
                out.suggested = folder.string();
            }
    return out;
}

} // namespace

void addExportRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    r.add("GET", "/v1/exports/settings", [&store](const RouteContext& c) {
        const std::string project = c.project();
        const auto comparison = c.query("comparison");
        return store.read(
            [&](const EngineState& state) { return Reply::json(settingsOf(state, project, comparison).toJson()); });
    });

    r.add("PUT", "/v1/exports/settings", [&store](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<RootBody>();
        // An empty root in the body means "back to the default": the stored choice is reset to
        // absent, and checkedFolder is not called.
        std::optional<std::string> root;
        if (!b.root.empty())
            root = checkedFolder(b.root).string();
        return store.write([&](EngineState& state) {
            requireProject(state, project);
            state.settingsOf(project).exportRoot = root;
            return Reply::json(settingsOf(state, project, std::nullopt).toJson());
        });
    });

    r.add("POST", "/v1/comparisons/{}/export", [&store](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<ExportBody>();
        // Checked first, so an unknown format is refused before the content is built or the folder
        // prepared.
        const auto format = json::fromText<ExportFormat>(b.format);
        if (!format)
            badRequest("The format must be one of csv, tsv, xlsx, html and json, not \"" + b.format + "\".");
        const ExportContent content = store.read([&](const EngineState& state) {
            return exportContent(requireComparison(state, c.param(0), project), b.rows);
        });
        const std::filesystem::path folder = preparedFolder(b.directory);
        return Reply::json(writeExport(content, folder, *format).toJson());
    });
}

} // namespace pindrel::engine
