#include "app/ProcessStart.h"

#include "platform/fonts/WebFontCopies.h"
#include "platform/process/LargeBlocks.h"

namespace pindrel {

void prepareWindowProcess()
{
    returnLargeBlocksToTheSystem();
    leaveOutWebFontCopies();
}

} // namespace pindrel
