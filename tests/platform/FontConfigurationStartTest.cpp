#include "platform/fonts/FontConfigurationStart.h"

#include <gtest/gtest.h>

#include <thread>

namespace pindrel {
namespace {

// Reading the system's font configuration overlaps the start instead of holding up the thread that starts
// the window; awaiting it gives the result of a build that has run whole.
TEST(FontConfigurationStart, IsBuiltOffTheStartingThreadAndDoneWhenAwaited)
{
    std::thread::id builtOn;
    startFontConfiguration([&builtOn] { builtOn = std::this_thread::get_id(); });
    awaitFontConfiguration();
    EXPECT_NE(builtOn, std::thread::id()) << "the build had not run when the wait returned";
    EXPECT_NE(builtOn, std::this_thread::get_id());
    awaitFontConfiguration();
}

} // namespace
} // namespace pindrel
