/*
 * Builds the user's paths as plain strings from the home folder, which is looked up again on every
 * call; nothing here creates a folder or checks that one exists.
 */
#include "platform/paths/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace pindrel::platform {

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    // Holds the strings that `entry` points to, so pw_dir is copied into the result before it
    // goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

namespace {
std::string underHome(const char* relative)
{
    // Exactly one slash joins the parts: "/home/a" gives "/home/a/.config/systemd/user", and "/"
    // gives "/.config/systemd/user".
    std::string home = homeFolder();
    if (home.empty() || home.back() != '/')
        home += '/';
    return home + relative;
}
} // namespace

std::string applicationSupportFolder() { return underHome(".local/share/") + kApplicationID; }
std::string engineSocketPath() { return applicationSupportFolder() + "/pindreld.sock"; }
std::string logsFolder() { return underHome(".local/state/Pindrel"); }
std::string userUnitFolder() { return underHome(".config/systemd/user"); }
std::string userUnitPath(const std::string& label) { return userUnitFolder() + "/" + label + ".service"; }

} // namespace pindrel::platform
