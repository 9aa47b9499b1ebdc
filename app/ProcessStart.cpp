#include "app/ProcessStart.h"

#include "design/ambient/SceneBuffers.h"
#include "platform/fonts/WebFontCopies.h"
#include "platform/process/LargeBlocks.h"

namespace pindrel {

void prepareWindowProcess()
{
    returnLargeBlocksToTheSystem();
    leaveOutWebFontCopies();
    leaveOutDepthAndStencil();
}

} // namespace pindrel
