#include "kit/data/RowSlabs.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace kit {
namespace {

// Small enough that a row kept after its save keeps little else alive with it, large enough for
// some fifty rows of a typical entity; below the size the allocator maps on its own.
constexpr std::size_t kSlabBytes = 16 * 1024;
// Rows larger than this get memory of their own, so that a slab is not left mostly empty.
constexpr std::size_t kLargestSlabRow = kSlabBytes / 4;

// Before each allocation, the slab it lies in (nullptr for memory of its own) and its size. Under
// the address sanitizer a slab's headers and free room stay poisoned, and so does a row once it is
// given back, so that a row written past its end, or used after it went, is caught as it would be
// in memory of its own.
struct alignas(std::max_align_t) AllocationHeader {
  void* slab;
  std::size_t bytes;
};

}  // namespace

// A slab's rows are counted against a large bias while it takes new rows: its owner places rows
// without atomic work, and hands the bias back, less the rows placed, when it retires the slab.
// Whichever gives back the last count frees the slab. Its rows follow it in the same block.
struct alignas(std::max_align_t) RowSlabs::Slab {
  static constexpr std::int64_t kBias = std::int64_t{1} << 40;
  static constexpr std::size_t capacity() { return kSlabBytes - sizeof(Slab); }

  std::atomic<std::int64_t> counts{kBias};
  std::int64_t placed = 0;  // the owner's only, until retired
  std::size_t used = 0;     // bytes of rows after the slab

  std::byte* next() { return reinterpret_cast<std::byte*>(this + 1) + used; }
  void giveBack(std::int64_t count) {
    if (counts.fetch_sub(count, std::memory_order_acq_rel) == count) {
      this->~Slab();
      ::operator delete(this);
    }
  }
};

RowSlabs::~RowSlabs() { retireCurrent(); }

void RowSlabs::retireCurrent() {
  if (current_ == nullptr) return;
  current_->giveBack(Slab::kBias - current_->placed);
  current_ = nullptr;
}

void* RowSlabs::allocate(std::size_t bytes) {
  const std::size_t needed = sizeof(AllocationHeader) + alignedSize(bytes);
  if (needed > kLargestSlabRow) {
    auto* header = static_cast<AllocationHeader*>(::operator new(needed));
    *header = {nullptr, needed};
    return header + 1;
  }
  if (current_ == nullptr || Slab::capacity() - current_->used < needed) {
    retireCurrent();
    current_ = new (::operator new(kSlabBytes)) Slab();
    ASAN_POISON_MEMORY_REGION(current_->next(), Slab::capacity());
  }
  auto* header = reinterpret_cast<AllocationHeader*>(current_->next());
  ASAN_UNPOISON_MEMORY_REGION(header, needed);
  *header = {current_, needed};
  ASAN_POISON_MEMORY_REGION(header, sizeof(AllocationHeader));
  current_->used += needed;
  ++current_->placed;
  return header + 1;
}

void RowSlabs::deallocate(void* memory) {
  auto* header = static_cast<AllocationHeader*>(memory) - 1;
  ASAN_UNPOISON_MEMORY_REGION(header, sizeof(AllocationHeader));
  auto* slab = static_cast<Slab*>(header->slab);
  if (slab == nullptr) {
    ::operator delete(header);
    return;
  }
  ASAN_POISON_MEMORY_REGION(header, header->bytes);
  slab->giveBack(1);
}

}  // namespace kit
