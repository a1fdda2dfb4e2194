#include "app/AllocatorLimits.h"

#include <malloc.h>

namespace {

// The main thread and the worker pool share two arenas: little contention, far less memory kept.
constexpr int kArenas = 2;
// Blocks this large (image pixels, download buffers) are mapped on their own and given back to
// the system the moment they are freed. Setting it fixes it: it no longer rises.
constexpr int kMappedBlockBytes = 128 * 1024;
// Free memory at the top of an arena is given back only beyond this: room for the rows of a
// 100,000-row save (about 34 MB) between saves.
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;

}  // namespace

void setAllocatorLimits() {
  mallopt(M_ARENA_MAX, kArenas);
  mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}
