#include "platform/process/LargePageHeap.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace pindrel {
namespace {

bool largePagesOffered()
{
    QFile file(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return file.open(QIODevice::ReadOnly) && !file.readAll().contains("[never]");
}

// Whether the mapping holding `at` may be backed by large pages, as the kernel reports it.
bool eligibleForLargePages(const void* at)
{
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    bool inside = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        // A mapping's heading starts "from-to perms"; its fields start "Name:".
        if (dash > 0 && space > dash && line.at(space - 1) != ':') {
            const auto from = line.left(dash).toULongLong(nullptr, 16);
            const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= address && address < to;
        } else if (inside && line.startsWith("THPeligible:")) {
            return line.trimmed().endsWith('1');
        }
    }
    return false;
}

// Runs in a child process of its own: the heap settings last for the life of the process.
[[noreturn]] void allocateAfterTheHeapIsPrepared()
{
    useLargePageHeap();
    // Threads share the one arena; every block is whole and writable.
    std::vector<std::thread> threads;
    bool ok[4] = {};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ok, t] {
            std::vector<char*> blocks;
            for (int i = 0; i < 2000; ++i) {
                blocks.push_back(static_cast<char*>(std::malloc(64 + i)));
                std::memset(blocks.back(), t, 64 + i);
            }
            ok[t] = true;
            for (int i = 0; i < 2000; ++i)
                ok[t] = ok[t] && blocks[i][63 + i] == t;
            for (char* block : blocks)
                std::free(block);
        });
    for (auto& thread : threads)
        thread.join();
    for (bool each : ok)
        if (!each)
            std::_Exit(2);
    // A large block, as an image or a font file makes, comes from the marked heap.
    auto* image = static_cast<char*>(std::malloc(std::size_t{6} << 20));
    std::memset(image, 1, std::size_t{6} << 20);
    std::_Exit(eligibleForLargePages(image + (std::size_t{3} << 20)) ? 0 : 3);
}

TEST(LargePageHeap, ThreadsAllocateFromTheMarkedHeapAndLargeBlocksComeFromIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings an allocator of its own";
#endif
    if (!largePagesOffered())
        GTEST_SKIP() << "this system offers no large pages";
    EXPECT_EXIT(allocateAfterTheHeapIsPrepared(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace pindrel
