#include "kit/gfx/FontTableMemory.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/gfx/HugePageMapping.h"

namespace kit {

namespace {

// The tables worth it are a few dozen kilobytes and up; smaller blocks, many of them freed again
// while the face opens, are the allocator's.
constexpr std::size_t kRegionBlocksFrom = 16 * 1024;
// Room for the tables of a regular and a bold CJK face, about 2.3 MB each; only what they take
// stays mapped.
constexpr std::size_t kRegionBytes = 4 * HugePageMapping::kHugePage;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t aligned(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

FontTableMemory& owner(FT_Memory memory) { return *static_cast<FontTableMemory*>(memory->user); }

}  // namespace

FontTableMemory::FontTableMemory()
    : memory_(new FT_MemoryRec_{this, allocate, release, reallocate}), region_(HugePageMapping::map(kRegionBytes)) {}

FontTableMemory::~FontTableMemory() = default;

FreeTypeLibraryHandle FontTableMemory::newLibrary() {
  FT_Library library = nullptr;
  if (FT_New_Library(memory_.get(), &library) != 0) return nullptr;
  FT_Add_Default_Modules(library);
  FT_Set_Default_Properties(library);
  return FreeTypeLibraryHandle(library);
}

void FontTableMemory::endOpening() {
  opening_ = false;
  if (region_) region_->shrink(used_);
}

bool FontTableMemory::inRegion(const void* block) const {
  if (!region_) return false;
  const auto* byte = static_cast<const unsigned char*>(block);
  return byte >= region_->base() && byte < region_->base() + region_->size();
}

void* FontTableMemory::take(std::size_t size) {
  if (!opening_ || !region_ || size < kRegionBlocksFrom || region_->size() - used_ < aligned(size)) return nullptr;
  lastBlock_ = used_;
  used_ += aligned(size);
  return region_->base() + lastBlock_;
}

void* FontTableMemory::allocate(FT_Memory memory, long size) {
  if (void* block = owner(memory).take(std::size_t(size))) return block;
  return std::malloc(std::size_t(size));
}

void FontTableMemory::release(FT_Memory memory, void* block) {
  FontTableMemory& self = owner(memory);
  if (!self.inRegion(block)) return std::free(block);
  // A frame read and dropped while the face opens: the next table takes its place.
  if (self.opening_ && block == self.region_->base() + self.lastBlock_) self.used_ = self.lastBlock_;
}

void* FontTableMemory::reallocate(FT_Memory memory, long size, long newSize, void* block) {
  if (!owner(memory).inRegion(block)) return std::realloc(block, std::size_t(newSize));
  void* moved = allocate(memory, newSize);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::size_t(std::min(size, newSize)));
  release(memory, block);
  return moved;
}

}  // namespace kit
