#pragma once

#include <cstddef>
#include <new>
#include <span>

namespace kit {

// An allocator for std::allocate_shared that makes `bytes` of room after the object it holds, in
// the same allocation, and says where that room lies through `room` before the object is made:
// an object and the memory it uses cost one allocation.
template <typename T>
class RoomAfterAllocator {
 public:
  using value_type = T;

  RoomAfterAllocator(std::size_t bytes, std::span<std::byte>& room) : bytes_(bytes), room_(&room) {}
  template <typename Other>
  RoomAfterAllocator(const RoomAfterAllocator<Other>& other)  // NOLINT: implicit, as rebinding asks
      : bytes_(other.bytes_), room_(other.room_) {}

  T* allocate(std::size_t count) {
    const std::size_t objectBytes = roundedUp(count * sizeof(T));
    auto* memory = static_cast<std::byte*>(::operator new(objectBytes + bytes_));
    *room_ = {memory + objectBytes, bytes_};
    return reinterpret_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) { ::operator delete(memory); }

  template <typename Other>
  bool operator==(const RoomAfterAllocator<Other>& other) const {
    return bytes_ == other.bytes_ && room_ == other.room_;
  }

 private:
  template <typename Other>
  friend class RoomAfterAllocator;

  // The room starts where anything the object's allocation could hold may start.
  static std::size_t roundedUp(std::size_t bytes) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (bytes + alignment - 1) / alignment * alignment;
  }

  std::size_t bytes_;
  std::span<std::byte>* room_;
};

}  // namespace kit
