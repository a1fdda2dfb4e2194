#pragma once

#include <cstddef>

namespace kit {

// Memory for new rows, many to a slab: a run of inserts costs an allocation a slab instead of
// one a row, and the save that lets go of them a free a slab. A slab goes back to the allocator
// when the last row in it goes, in whatever order and on whatever thread the rows go, and may
// outlive its RowSlabs. A row that would take a large part of a slab gets memory of its own.
//
// Allocation belongs to the owner's thread, as the registry that makes rows does.
class RowSlabs {
 public:
  RowSlabs() = default;
  ~RowSlabs();
  RowSlabs(const RowSlabs&) = delete;
  RowSlabs& operator=(const RowSlabs&) = delete;

  // `bytes` rounded up so that what follows them is aligned for any object.
  static constexpr std::size_t alignedSize(std::size_t bytes) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (bytes + alignment - 1) / alignment * alignment;
  }

  // `bytes` at the alignment of any object; throws std::bad_alloc as operator new does.
  void* allocate(std::size_t bytes);
  // Gives back memory that allocate() gave, after its RowSlabs is gone too.
  static void deallocate(void* memory);

 private:
  struct Slab;

  // Stops placing rows in the current slab, which then goes with the last of its rows.
  void retireCurrent();

  Slab* current_ = nullptr;
};

}  // namespace kit
