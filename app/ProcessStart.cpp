#include "app/ProcessStart.h"

#include "platform/fonts/WebFontCopies.h"
#include "platform/process/LargePageHeap.h"

namespace pindrel {

void prepareWindowProcess()
{
    useLargePageHeap();
    leaveOutWebFontCopies();
}

} // namespace pindrel
