#pragma once
// The test double of the service manager: a `systemctl` shell script written into a folder. It records
// every argument list it is called with and answers each verb with the shell commands a test scripts
// for it; `show` answers "not found" until told otherwise, other verbs succeed silently.

#include "platform/servicemanager/ServiceManager.h"

#include <string>
#include <vector>

namespace pindrel::platform {

class ScriptedSystemctl {
public:
    /// Writes the script into `folder`, which must exist.
    explicit ScriptedSystemctl(std::string folder);

    const std::string& program() const { return program_; }
    ServiceManager manager(std::chrono::duration<double> deadline = ServiceManager::kDeadline) const
    {
        return ServiceManager(program_, deadline);
    }

    /// Shell commands run for `verb` (the first argument that is not an option). They see the call's
    /// arguments in "$@" and in $N which call of this verb it is, counting from 1.
    void answer(const std::string& verb, const std::string& shell) const;
    /// Shell commands that print the three state lines of `show`.
    static std::string showLines(const std::string& load, const std::string& active, const std::string& sub);

    /// Every call's arguments, in order.
    std::vector<std::vector<std::string>> calls() const;
    /// The verb of every call, in order.
    std::vector<std::string> verbs() const;

private:
    std::string folder_;
    std::string program_;
};

} // namespace pindrel::platform
