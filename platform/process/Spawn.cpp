/*
 * Turns a SpawnSetup into a running child and reports the outcome as a pid or an errno value.
 * spawnProcess hands a child that must end with us to spawnEndingWithUs; for the others, prepare
 * fills in the attributes and file actions that posix_spawn applies in the child. The two wrapper
 * classes release those objects on every return. Helpers for SIGPIPE, errno texts and executable
 * files complete it.
 */
#include "platform/process/Spawn.h"

#include "platform/process/SpawnEndingWithUs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

extern char** environ;

namespace pindrel::platform {
namespace {

// Destroys the attributes only if their initialisation succeeded; ok() must be checked before
// get() is used.
class SpawnAttributes {
public:
    SpawnAttributes() { ok_ = posix_spawnattr_init(&attr_) == 0; }
    ~SpawnAttributes()
    {
        if (ok_)
            posix_spawnattr_destroy(&attr_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    bool ok() const { return ok_; }
    posix_spawnattr_t* get() { return &attr_; }

private:
    posix_spawnattr_t attr_{};
    bool ok_ = false;
};

class FileActions {
public:
    FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions()
    {
        if (ok_)
            posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// Returns 0 or the first error. The setup's descriptors are only recorded here, so they must stay
// open until posix_spawn has run.
int prepare(SpawnAttributes& attributes, FileActions& actions, const SpawnSetup& setup)
{
    if (!attributes.ok() || !actions.ok())
        return ENOMEM;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE has to be put back to its default
    // explicitly; the empty mask likewise undoes any signals blocked in the calling thread.
    sigaddset(&defaults, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    flags |= setup.newSession ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    if (int e = posix_spawnattr_setflags(attributes.get(), flags))
        return e;
    if (int e = posix_spawnattr_setsigmask(attributes.get(), &none))
        return e;
    if (int e = posix_spawnattr_setsigdefault(attributes.get(), &defaults))
        return e;
    if (!setup.newSession) {
        // Group 0 means a new group numbered by the child's own pid, which lets runHelper kill the
        // whole group through the negative pid.
        if (int e = posix_spawnattr_setpgroup(attributes.get(), 0))
            return e;
    }
    // The duplicate does not carry close-on-exec, so the caller can pass a close-on-exec
    // descriptor and the program still gets its output stream.
    if (setup.stdoutFd >= 0) {
        if (int e = posix_spawn_file_actions_adddup2(actions.get(), setup.stdoutFd, STDOUT_FILENO))
            return e;
    }
    // File actions run in the order added, so standard error copies standard output after its
    // redirection. Merging wins over discarding, and discarding over stderrFd.
    if (setup.stderrToStdout) {
        if (int e = posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO))
            return e;
    } else if (setup.discardStderr) {
        if (int e = posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0))
            return e;
    } else if (setup.stderrFd >= 0) {
        if (int e = posix_spawn_file_actions_adddup2(actions.get(), setup.stderrFd, STDERR_FILENO))
            return e;
    }
    return 0;
}

} // namespace

Spawned spawnProcess(const std::string& program, const std::vector<std::string>& arguments, const SpawnSetup& setup)
{
    if (setup.endWithParent)
        return spawnEndingWithUs(program, arguments, setup);
    ignoreBrokenPipes();
    SpawnAttributes attributes;
    FileActions actions;
    if (int e = prepare(attributes, actions, setup))
        return {-1, e};

    // argv needs writable strings, hence the copies. The pointers are taken only once owned is
    // complete: growing it later could move the strings and leave them dangling.
    std::vector<std::string> owned;
    owned.reserve(arguments.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (std::string& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // glibc's posix_spawn reports a failed exec through its result, so a missing program is an error here.
    if (int e = posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ))
        return {-1, e};
    return {pid, 0};
}

std::string systemErrorText(int error)
{
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which may or may not live in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

void ignoreBrokenPipes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        // Only the default action is replaced; a handler installed before the first call is kept.
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(SIGPIPE, &ignore, nullptr);
        }
    });
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    // The file type is checked because a directory can also pass the X_OK test below.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return ::access(path.c_str(), X_OK) == 0;
}

} // namespace pindrel::platform
