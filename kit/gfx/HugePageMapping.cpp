#include "kit/gfx/HugePageMapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kit {

namespace {

std::size_t roundUp(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

std::unique_ptr<HugePageMapping> HugePageMapping::map(std::size_t bytes) {
  const std::size_t length = roundUp(bytes, kHugePage);
  // Mapped a huge page longer, then trimmed to the boundary inside it.
  const std::size_t mapped = length + kHugePage;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = roundUp(start, kHugePage);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = aligned + length;
  if (start + mapped > end) munmap(reinterpret_cast<void*>(end), start + mapped - end);
  auto* base = reinterpret_cast<unsigned char*>(aligned);
  // Advice only: where huge pages are off, the memory works in small ones.
  madvise(base, length, MADV_HUGEPAGE);
  return std::unique_ptr<HugePageMapping>(new HugePageMapping(base, length));
}

void HugePageMapping::shrink(std::size_t bytes) {
  const std::size_t kept = roundUp(bytes, std::size_t(sysconf(_SC_PAGESIZE)));
  if (kept >= size_) return;
  munmap(base_ + kept, size_ - kept);
  size_ = kept;
}

HugePageMapping::~HugePageMapping() {
  if (size_ > 0) munmap(base_, size_);
}

}  // namespace kit
