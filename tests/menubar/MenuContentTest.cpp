/*
 * Checks the rows the tray menu builds from a set of inputs, with no engine or window behind them.
 * Most tests fill a MenuInputs through inputs(), pass it to menuRows and compare the flattened
 * rows as one list, so a row that is missing, added or moved fails them. What the flattened form
 * leaves out, the tool tip and the action, is read from the row itself through find.
 */
#include "menubar/menu/MenuContent.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;

namespace {

using Kind = MenuRow::Kind;

MenuInputs inputs(bool reachable)
{
    // The two builds start out equal, so no row about an installed update appears until a test
    // changes one. The version is set even for an unreachable engine, which lets that case show
    // that the engine's row is then left out.
    MenuInputs in;
    in.snapshot.reachable = reachable;
    in.snapshot.version = "1.4.0";
    in.runningBuild = "0.1.0 (90)";
    in.installedBuild = "0.1.0 (90)";
    in.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return in;
}

/// The rows as "kind:text[:action][:off]" lines, easy to compare whole.
std::vector<std::string> lines(const std::vector<MenuRow>& rows)
{
    // Only action rows carry the off mark: a disabled one gives "action:Stop the engine:off". For
    // the other kinds the enabled flag is not compared.
    std::vector<std::string> out;
    for (const MenuRow& r : rows) {
        switch (r.kind) {
        case Kind::header: out.push_back("header:" + r.text); break;
        case Kind::detail: out.push_back("detail:" + r.text); break;
        case Kind::separator: out.push_back("---"); break;
        case Kind::action: out.push_back("action:" + r.text + (r.enabled ? "" : ":off")); break;
        }
    }
    return out;
}

const MenuRow* find(const std::vector<MenuRow>& rows, const std::string& text)
{
    // The first row with exactly this text wins, whatever its kind. The pointer leads into the
    // caller's vector, so the rows have to be kept in a variable while it is used.
    for (const MenuRow& r : rows)
        if (r.text == text)
            return &r;
    return nullptr;
}

} // namespace

TEST(MenuContent, EngineControlsFollowReachable)
{
    using Controls = std::vector<std::pair<std::string, MenuAction>>;
    EXPECT_EQ(engineControls(true),
              (Controls{{"Restart the engine", MenuAction::restartEngine}, {"Stop the engine", MenuAction::stopEngine}}));
    EXPECT_EQ(engineControls(false), (Controls{{"Start the engine", MenuAction::startEngine}}));
}

TEST(MenuContent, AnUnreachableEngineIsOfferedAStartWithOrWithoutALoginAgent)
{
    EXPECT_EQ(lines(menuRows(inputs(false))),
              (std::vector<std::string>{"header:Engine not running", "detail:Nothing will run until it is.", "---",
                                        "action:Run anything that is due:off", "action:Start the engine", "---",
                                        "action:Open Pindrel", "---", "detail:System tray 0.1.0 (90)",
                                        "action:Hide this icon"}));
    MenuInputs managed = inputs(false);
    managed.managed = true;
    // Index 4 is the fifth line of the list above, after the header, the detail, the separator and
    // the disabled run row.
    EXPECT_EQ(lines(menuRows(managed))[4], "action:Start the engine");
}

TEST(MenuContent, ARunningEngineShowsItsWorkControlsAndVersion)
{
    MenuInputs in = inputs(true);
    in.appRunning = true;
    in.installedBuild = "0.2.0 (97)";
    // Six activities go in and three detail rows come out, so this covers the limit as well as the
    // order. The header takes the first one, and "phase 1" gains its capital letter on the way.
    for (int i = 1; i <= 6; ++i) {
        EngineActivity a;
        a.phase = "phase " + std::to_string(i);
        in.snapshot.working.push_back(a);
    }
    const auto rows = menuRows(in);
    EXPECT_EQ(lines(rows),
              (std::vector<std::string>{"header:Phase 1", "detail:Phase 1", "detail:Phase 2", "detail:Phase 3",
                                        "detail:Nothing scheduled", "---", "action:Run anything that is due",
                                        "action:Restart the engine", "action:Stop the engine", "---",
                                        "action:Open Pindrel", "action:Restart Pindrel", "---",
                                        "detail:System tray 0.1.0 (90)",
                                        "detail:Update installed (0.2.0 (97)) — this icon restarts shortly",
                                        "detail:Engine 1.4.0", "action:Hide this icon"}));
    EXPECT_EQ(find(rows, "Hide this icon")->toolTip,
              "Removes the icon until the next login. Pindrel and the engine keep running. Preferences → System tray "
              "brings it back before then.");
    EXPECT_EQ(find(rows, "Stop the engine")->action, MenuAction::stopEngine);
}

TEST(MenuContent, RestartPindrelPromisesAnUninterruptedEngineOnlyUnderTheLoginAgent)
{
    const std::string quits = "Quits the Pindrel window and opens it again.";
    const std::string keeps = quits + " The engine keeps running throughout — schedules and jobs are not interrupted.";
    struct Case {
        bool reachable;
        bool managed;
        std::string tip;
    };
    // An engine the window started ends with the window; with none running there is nothing to keep.
    for (const Case& c : {Case{true, true, keeps}, Case{true, false, quits}, Case{false, true, quits},
                          Case{false, false, quits}}) {
        SCOPED_TRACE(std::to_string(c.reachable) + std::to_string(c.managed));
        MenuInputs in = inputs(c.reachable);
        in.appRunning = true;
        in.managed = c.managed;
        const auto rows = menuRows(in);
        // Ends the test when the row is missing, before the next line follows the pointer.
        ASSERT_NE(find(rows, "Restart Pindrel"), nullptr);
        EXPECT_EQ(find(rows, "Restart Pindrel")->toolTip, c.tip);
    }
}

TEST(MenuContent, WhileAnActionIsBusyItsNoteShowsAndTheControlsAreOff)
{
    MenuInputs in = inputs(true);
    in.appRunning = true;
    // Busy turns off just the three rows that restart or stop something; opening Pindrel, running
    // what is due and hiding the icon stay on. The note takes its own row under the header, which
    // still reads Idle.
    in.busy = true;
    in.note = "Stopping…";
    EXPECT_EQ(lines(menuRows(in)),
              (std::vector<std::string>{"header:Idle", "detail:Stopping…", "detail:Nothing scheduled", "---",
                                        "action:Run anything that is due", "action:Restart the engine:off",
                                        "action:Stop the engine:off", "---", "action:Open Pindrel",
                                        "action:Restart Pindrel:off", "---", "detail:System tray 0.1.0 (90)",
                                        "detail:Engine 1.4.0", "action:Hide this icon"}));
}
