/*
 * Turns what the tray item knows into a flat list of menu rows, without side effects. menuRows()
 * goes from top to bottom: the engine's state, its controls, the application, then the builds. The
 * small helpers fix each row's kind and whether it can be chosen, and the actions are only named
 * here, for the controller to carry out.
 */
#include "menubar/menu/MenuContent.h"

#include <algorithm>

namespace pindrel::menubar {
namespace {

constexpr std::size_t kMostActivityLines = 3;

// Text rows and separators are disabled and carry no action, so they can never be chosen.
MenuRow header(std::string text) { return {MenuRow::Kind::header, std::move(text), MenuAction::none, false, {}}; }
MenuRow detail(std::string text) { return {MenuRow::Kind::detail, std::move(text), MenuAction::none, false, {}}; }
MenuRow separator() { return {MenuRow::Kind::separator, {}, MenuAction::none, false, {}}; }
MenuRow action(std::string text, MenuAction a, bool enabled, std::string toolTip = {})
{
    return {MenuRow::Kind::action, std::move(text), a, enabled, std::move(toolTip)};
}

} // namespace

std::vector<std::pair<std::string, MenuAction>> engineControls(bool reachable)
{
    // The order here is the order in the menu.
    if (reachable)
        return {{"Restart the engine", MenuAction::restartEngine}, {"Stop the engine", MenuAction::stopEngine}};
    // Down, stopped from here or elsewhere: the user can start it here (a child of this item when no
    // login agent owns the engine).
    return {{"Start the engine", MenuAction::startEngine}};
}

std::vector<MenuRow> menuRows(const MenuInputs& in)
{
    const EngineSnapshot& s = in.snapshot;
    std::vector<MenuRow> rows;
    rows.push_back(header(s.headline(in.locale)));
    if (in.note)
        rows.push_back(detail(*in.note));
    if (s.reachable) {
        // Five pieces of work give three lines, one gives one, and none gives no line at all.
        const std::size_t shown = std::min(s.working.size(), kMostActivityLines);
        for (std::size_t i = 0; i < shown; ++i)
            rows.push_back(detail(s.working[i].summary(in.locale)));
    }
    // Added whether or not the engine answers, unlike the work lines above.
    rows.push_back(detail(s.nextRunLine(in.now, in.locale)));
    rows.push_back(separator());
    rows.push_back(action("Run anything that is due", MenuAction::runDue, s.reachable));
    // A running action disables these controls, matching the controller, which drops a second one.
    for (auto& [title, a] : engineControls(s.reachable))
        rows.push_back(action(title, a, !in.busy));
    rows.push_back(separator());
    rows.push_back(action("Open Pindrel", MenuAction::openApp, true));
    if (in.appRunning) {
        // Only the login agent's engine outlives the window; one the window started ends with it.
        std::string restartTip = "Quits the Pindrel window and opens it again.";
        // The promise needs both: an engine owned by a login agent, and one that is running now.
        if (in.managed && s.reachable)
            restartTip += " The engine keeps running throughout — schedules and jobs are not interrupted.";
        rows.push_back(action("Restart Pindrel", MenuAction::restartApp, !in.busy, std::move(restartTip)));
    }
    rows.push_back(separator());
    rows.push_back(detail("System tray " + in.runningBuild));
    // The builds are compared as text, so any difference shows the line, an older build included.
    if (in.installedBuild != in.runningBuild)
        rows.push_back(detail("Update installed (" + in.installedBuild + ") — this icon restarts shortly"));
    if (s.reachable)
        rows.push_back(detail("Engine " + s.version));
    rows.push_back(action("Hide this icon", MenuAction::quit, true,
                          "Removes the icon until the next login. Pindrel and the engine keep running. "
                          "Preferences → System tray brings it back before then."));
    return rows;
}

} // namespace pindrel::menubar
