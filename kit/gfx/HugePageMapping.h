#pragma once

#include <cstddef>
#include <memory>

namespace kit {

// Anonymous memory in whole huge pages starting at a huge-page boundary, which is what lets the
// kernel back it with transparent huge pages: it then clears the memory two megabytes a fault
// instead of four kilobytes a fault, and on a virtual machine a thousand small faults cost more
// than most of what is done with the memory. Where huge pages are off, it works in small ones.
class HugePageMapping {
 public:
  static constexpr std::size_t kHugePage = std::size_t(2) << 20;

  // At least `bytes` long, cleared; null when the system has no room for it.
  static std::unique_ptr<HugePageMapping> map(std::size_t bytes);

  unsigned char* base() const { return base_; }
  std::size_t size() const { return size_; }

  // Gives the system back every page past the first `bytes` (rounded up to a whole page).
  void shrink(std::size_t bytes);

  HugePageMapping(const HugePageMapping&) = delete;
  HugePageMapping& operator=(const HugePageMapping&) = delete;
  ~HugePageMapping();

 private:
  HugePageMapping(unsigned char* base, std::size_t size) : base_(base), size_(size) {}

  unsigned char* base_;
  std::size_t size_;
};

}  // namespace kit
