#include "platform/process/LargeBlocks.h"

#include <malloc.h>

namespace pindrel {

void returnLargeBlocksToTheSystem()
{
    // A fixed threshold also keeps the heap's own trim threshold at its default.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
}

} // namespace pindrel
