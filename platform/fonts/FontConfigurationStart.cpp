#include "platform/fonts/FontConfigurationStart.h"

#include "platform/fonts/WebFontCopies.h"

#include <future>
#include <utility>

namespace pindrel {
namespace {

std::future<void>& pending()
{
    static std::future<void> building;
    return building;
}

} // namespace

void startFontConfiguration(std::function<void()> build)
{
    awaitFontConfiguration();
    pending() = std::async(std::launch::async, build ? std::move(build) : std::function<void()>(leaveOutWebFontCopies));
}

void awaitFontConfiguration()
{
    // The views' types take longer to load than the configuration to build, so this seldom waits, and never
    // longer than building it here would have taken.
    if (std::future<void>& building = pending(); building.valid())
        building.get();
}

} // namespace pindrel
