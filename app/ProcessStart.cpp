#include "app/ProcessStart.h"

#include "design/ambient/SceneBuffers.h"
#include "platform/fonts/FontConfigurationStart.h"
#include "platform/process/LargeBlocks.h"
#include "platform/process/StartHeap.h"

namespace pindrel {

void prepareWindowProcess()
{
    returnLargeBlocksToTheSystem();
    growHeapForTheStart();
    leaveOutDepthAndStencil();
    // Last: fontconfig reads the environment on its thread, and setting a variable meanwhile is a race.
    startFontConfiguration();
}

} // namespace pindrel
