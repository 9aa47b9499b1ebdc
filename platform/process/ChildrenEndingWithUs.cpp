/*
 * Keeps one process-wide list of the programs bound to this process's life, so that a quit can end
 * them together. A start spawns the child, then files its handle under the list's mutex; starts
 * and queries both drop handles whose child has ended. Stopping empties the list, asks the
 * children to end, then waits for them against one common deadline.
 */
#include "platform/process/ChildrenEndingWithUs.h"

#include "platform/process/BootClock.h"
#include "platform/process/Spawn.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace pindrel::platform {
namespace {

struct Started {
    std::mutex mutex;
    std::vector<std::shared_ptr<DetachedProcess>> children;
};

Started& started()
{
    // Never destroyed: a handle's destructor starts a reaper thread, which static destruction must not do.
    static Started* const list = new Started;
    return *list;
}

} // namespace

DetachedStart startEndingWithUs(const std::string& program, const std::vector<std::string>& arguments, int stdoutFd,
                                int stderrFd)
{
    SpawnSetup setup;
    setup.stdoutFd = stdoutFd;
    setup.stderrFd = stderrFd;
    setup.newSession = true;
    setup.endWithParent = true;
    const Spawned child = spawnProcess(program, arguments, setup);
    if (child.error)
        return {nullptr, child.error};
    auto process = std::shared_ptr<DetachedProcess>(new DetachedProcess(child.pid));
    Started& list = started();
    std::lock_guard lock(list.mutex);
    // isRunning reaps an ended child, so a handle dropped here leaves its destructor nothing to
    // wait for.
    std::erase_if(list.children, [](const auto& c) { return !c->isRunning(); });
    list.children.push_back(process);
    return {process, 0};
}

bool childrenEndingWithUsRun()
{
    Started& list = started();
    std::lock_guard lock(list.mutex);
    std::erase_if(list.children, [](const auto& c) { return !c->isRunning(); });
    return !list.children.empty();
}

void stopChildrenEndingWithUs(std::chrono::duration<double> within)
{
    Started& list = started();
    std::vector<std::shared_ptr<DetachedProcess>> children;
    {
        // Swapped out under the lock so that the waits below do not hold it.
        std::lock_guard lock(list.mutex);
        children.swap(list.children);
    }
    for (const auto& child : children)
        child->terminate();
    const auto deadline = deadlineAfter(within);
    for (const auto& child : children) {
        // With 5 s allowed and 3 s spent on the first child, the second gets 2 s. The floor of
        // zero matters: waitForEnd passes the time to poll, which takes a negative one as no
        // limit.
        const auto left = std::max(BootClock::duration::zero(), deadline - BootClock::now());
        child->waitForEnd(left);
    }
}

} // namespace pindrel::platform
