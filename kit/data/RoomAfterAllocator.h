#pragma once

#include <cstddef>
#include <span>

#include "kit/data/RowSlabs.h"

namespace kit {

// One allocation that RoomAfterAllocator makes: `bytes` of room after the object, from `memory`;
// `room` says where that room lies once the allocation is made.
struct RoomRequest {
  RowSlabs& memory;
  std::size_t bytes;
  std::span<std::byte> room;
};

// An allocator for std::allocate_shared that makes the request's room after the object it holds,
// in the same allocation, and says where that room lies before the object is made: an object
// and the memory it uses cost one allocation. The request is read by the allocation only; the
// copy that std::allocate_shared keeps to give the memory back refers to it no more.
template <typename T>
class RoomAfterAllocator {
 public:
  using value_type = T;

  explicit RoomAfterAllocator(RoomRequest& request) : request_(&request) {}
  template <typename Other>
  RoomAfterAllocator(const RoomAfterAllocator<Other>& other)  // NOLINT: implicit, as rebinding asks
      : request_(other.request_) {}

  T* allocate(std::size_t count) {
    // The room starts where anything the object's allocation could hold may start.
    const std::size_t objectBytes = RowSlabs::alignedSize(count * sizeof(T));
    auto* memory = static_cast<std::byte*>(request_->memory.allocate(objectBytes + request_->bytes));
    request_->room = {memory + objectBytes, request_->bytes};
    return reinterpret_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) { RowSlabs::deallocate(memory); }

  template <typename Other>
  bool operator==(const RoomAfterAllocator<Other>&) const {
    return true;  // any of them gives back what another allocated
  }

 private:
  template <typename Other>
  friend class RoomAfterAllocator;

  RoomRequest* request_;
};

}  // namespace kit
