#pragma once
// How the window's process gives memory back: a large reply's body and its copies go back to the system
// when they are freed, not kept in the heap for the life of the process.

#include <cstddef>

namespace pindrel {

/// Blocks from this size up get a mapping of their own, unmapped when freed.
constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;

/// To be called first in main, before other threads start. The C library otherwise raises its mapping
/// threshold to the largest block freed so far (up to 32 MiB), after which blocks of a reply's size come
/// from the heap and stay there.
void returnLargeBlocksToTheSystem();

} // namespace pindrel
