#pragma once

#include <cstddef>
#include <memory>

#include "kit/gfx/FontHandles.h"

struct FT_MemoryRec_;

namespace kit {

class HugePageMapping;

// The memory of a FreeType library whose faces open once and stay open. A face that reads its
// file through a stream copies its large tables (character map, metrics, subroutines: megabytes
// for a CJK face) into fresh memory as it opens, and on a virtual machine the one fault per four
// kilobytes that clears such memory costs more than reading the tables. While the faces open,
// blocks that large come from one region of huge pages, cleared a few faults in all; every other
// block, and every block once the opening is over, is the C allocator's.
class FontTableMemory {
 public:
  FontTableMemory();
  ~FontTableMemory();
  FontTableMemory(const FontTableMemory&) = delete;
  FontTableMemory& operator=(const FontTableMemory&) = delete;

  // A library with FreeType's default modules that allocates here; it must go before this memory.
  // Null when FreeType cannot start.
  FreeTypeLibraryHandle newLibrary();

  // Once the faces are open: later blocks come from the C allocator, and the region's pages that
  // no table took go back to the system. Call it before another thread uses the library.
  void endOpening();

 private:
  static void* allocate(FT_MemoryRec_* memory, long size);
  static void release(FT_MemoryRec_* memory, void* block);
  static void* reallocate(FT_MemoryRec_* memory, long size, long newSize, void* block);

  bool inRegion(const void* block) const;
  void* take(std::size_t size);

  std::unique_ptr<FT_MemoryRec_> memory_;
  std::unique_ptr<HugePageMapping> region_;  // null when it cannot be mapped: all is the allocator's
  std::size_t used_ = 0;
  std::size_t lastBlock_ = 0;  // where the latest block starts, so that freeing it gives it back
  bool opening_ = true;
};

}  // namespace kit
