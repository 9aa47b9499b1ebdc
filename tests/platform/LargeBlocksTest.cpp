#include "platform/process/LargeBlocks.h"
#include "tests/support/ResidentMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pindrel {
namespace {

// Runs in a child process of its own: the heap settings last for the life of the process.
[[noreturn]] void readLargeRepliesAfterTheHeapIsPrepared()
{
    returnLargeBlocksToTheSystem();
    std::vector<std::string> kept;
    const long before = test::residentKiB();
    // Replies of about 10 MB, each a little smaller than the last (so each fits where the last one was),
    // with a small block kept from each, as a decoded record is.
    for (std::size_t i = 0; i < 6; ++i) {
        std::string body((std::size_t{10} << 20) - i * 4096, 'x');
        const std::string copy = body;
        kept.emplace_back(200, char('a' + i));
        if (copy.size() != body.size())
            std::_Exit(2);
    }
    const long after = test::residentKiB();
    std::_Exit(after - before < 4096 ? 0 : 3);
}

TEST(LargeBlocks, MemoryOfLargeRepliesGoesBackWhenFreed)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings an allocator of its own";
#endif
    EXPECT_EXIT(readLargeRepliesAfterTheHeapIsPrepared(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace pindrel
