/*
 * Turns service operations into systemctl runs and their outcomes into ServiceRun values. Every
 * verb ends in run, which puts `--user` in front of the arguments; bootstrap and bootout chain two
 * runs through runTwo, while the loaded and running queries go through show and parseShow. No unit
 * state is kept between calls, so each query asks again. The deadline applies to each run, so a
 * two-step verb may take twice as long.
 */
#include "platform/servicemanager/ServiceManager.h"

#include "platform/process/HelperProcess.h"
#include "platform/process/Spawn.h"

#include <QString>

#include <sstream>

namespace pindrel::platform {
namespace {

std::string trimmedText(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).trimmed().toStdString();
}

} // namespace

ServiceRun ServiceManager::run(const std::vector<std::string>& arguments, std::stop_token stop) const
{
    std::vector<std::string> all{"--user"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    HelperSetup setup;
    setup.mergeStderr = true;
    setup.deadline = deadline_;
    const HelperRun helper = runHelper(program_, all, setup, std::move(stop));
    ServiceRun result;
    if (!helper.launched()) {
        result.output = systemErrorText(helper.launchError);
        return result;
    }
    result.launched = true;
    result.output = trimmedText(helper.output);
    // A helper that started but did not finish gets -1 too; `launched` tells it apart from one
    // that never started.
    result.status = helper.finished ? helper.status : -1;
    return result;
}

ServiceRun ServiceManager::runTwo(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                  std::stop_token stop) const
{
    ServiceRun before = run(first, stop);
    // Any status but 0, -1 included, ends the sequence here, and the caller gets the first step's
    // result.
    if (before.status != 0)
        return before;
    ServiceRun after = run(second, stop);
    // The status is the second step's, but the first step's messages are kept: "a" and "b" become
    // "a\nb".
    if (!before.output.empty())
        after.output = after.output.empty() ? before.output : before.output + "\n" + after.output;
    return after;
}

ServiceRun ServiceManager::show(const std::string& label, UnitState* state, std::stop_token stop) const
{
    ServiceRun result = run({"show", "--property=LoadState,ActiveState,SubState", unitName(label)}, std::move(stop));
    // A failed run resets the caller's state, so values from an earlier query cannot pass for
    // current ones.
    if (state)
        *state = result.status == 0 ? parseShow(result.output) : UnitState{};
    return result;
}

bool ServiceManager::isLoaded(const std::string& label, std::stop_token stop) const
{
    UnitState state;
    // The exit status is not enough: systemctl show also exits 0 for an unknown unit and reports
    // LoadState=not-found.
    return show(label, &state, std::move(stop)).status == 0 && state.loaded();
}

bool ServiceManager::isRunning(const std::string& label, std::stop_token stop) const
{
    UnitState state;
    return show(label, &state, std::move(stop)).status == 0 && state.loaded() && state.running();
}

ServiceRun ServiceManager::bootstrap(const std::string& label, std::stop_token stop) const
{
    // The reload makes systemd read unit files again; without it, `start` could miss a unit file
    // just written or changed.
    return runTwo({"daemon-reload"}, {"start", unitName(label)}, std::move(stop));
}

ServiceRun ServiceManager::kickstart(const std::string& label, bool restart, std::stop_token stop) const
{
    return run({restart ? "restart" : "start", unitName(label)}, std::move(stop));
}

ServiceRun ServiceManager::bootout(const std::string& label, std::stop_token stop) const
{
    return runTwo({"stop", unitName(label)}, {"disable", unitName(label)}, std::move(stop));
}

UnitState ServiceManager::parseShow(const std::string& output)
{
    UnitState state;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Splits at the first equals sign, so a value may contain more of them. Keys that do not
        // appear leave their fields empty, which makes loaded() and running() false.
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "LoadState")
            state.loadState = value;
        else if (key == "ActiveState")
            state.activeState = value;
        else if (key == "SubState")
            state.subState = value;
    }
    return state;
}

} // namespace pindrel::platform
