#include "kit/data/RowSlabs.h"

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
constexpr std::size_t kAlignment = alignof(std::max_align_t);

constexpr std::size_t roundedUp(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

// A slab's rows are counted against a large bias while it takes new rows: its owner places rows
// without atomic work, and hands the bias back, less the rows placed, when it retires the slab.
// Whichever gives back the last count frees the slab.
struct RowSlabs::Slab {
  static constexpr std::int64_t kBias = std::int64_t{1} << 40;

  std::atomic<std::int64_t> counts{kBias};
  std::int64_t placed = 0;  // the owner's only, until retired
  std::size_t used = 0;     // bytes taken after the slab's own header

  std::byte* bytes() { return reinterpret_cast<std::byte*>(this) + kHeaderBytes; }
  void giveBack(std::int64_t count) {
    if (counts.fetch_sub(count, std::memory_order_acq_rel) == count) {
      this->~Slab();
      ::operator delete(this);
    }
  }

  static const std::size_t kHeaderBytes;
};

const std::size_t RowSlabs::Slab::kHeaderBytes = roundedUp(sizeof(RowSlabs::Slab));

namespace {

// Before each allocation, the slab it lies in (nullptr for memory of its own).
struct alignas(std::max_align_t) AllocationHeader {
  void* slab;
};

}  // namespace

RowSlabs::~RowSlabs() { retireCurrent(); }

void RowSlabs::retireCurrent() {
  if (current_ == nullptr) return;
  current_->giveBack(Slab::kBias - current_->placed);
  current_ = nullptr;
}

void* RowSlabs::allocate(std::size_t bytes) {
  const std::size_t needed = sizeof(AllocationHeader) + roundedUp(bytes);
  if (needed > kLargestSlabRow) {
    auto* header = static_cast<AllocationHeader*>(::operator new(needed));
    header->slab = nullptr;
    return header + 1;
  }
  const std::size_t capacity = kSlabBytes - Slab::kHeaderBytes;
  if (current_ == nullptr || capacity - current_->used < needed) {
    retireCurrent();
    current_ = new (::operator new(kSlabBytes)) Slab();
  }
  auto* header = reinterpret_cast<AllocationHeader*>(current_->bytes() + current_->used);
  header->slab = current_;
  current_->used += needed;
  ++current_->placed;
  return header + 1;
}

void RowSlabs::deallocate(void* memory) {
  auto* header = static_cast<AllocationHeader*>(memory) - 1;
  if (header->slab == nullptr) {
    ::operator delete(header);
    return;
  }
  static_cast<Slab*>(header->slab)->giveBack(1);
}

}  // namespace kit
