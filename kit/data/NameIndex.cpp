#include "kit/data/NameIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "kit/data/ProgrammingError.h"

namespace kit {
namespace {

// Seeds tried at each size of the table before it doubles.
constexpr int kSeedsPerSize = 32;
// A table this many slots a name or larger stops growing: names still sharing a slot then have
// the same key, and are found by scan.
constexpr std::size_t kMostSlotsPerName = 64;

// Odd seeds from a fixed sequence (splitmix64), so that a list gets the same table every run.
std::uint64_t nextSeed(std::uint64_t& state) {
  std::uint64_t mixed = (state += 0x9e3779b97f4a7c15ULL);
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
  return (mixed ^ (mixed >> 31)) | 1;
}

}  // namespace

NameIndex::NameIndex(std::vector<std::string> names) : names_(std::move(names)) {
  if (names_.size() >= std::numeric_limits<std::uint16_t>::max()) programmingError("too many names for an index");
  keys_.reserve(names_.size());
  for (const auto& name : names_) keys_.push_back(Key::of(name));
  unsigned bits = 1;
  while ((std::size_t{1} << bits) < 2 * names_.size()) ++bits;
  std::uint64_t state = 0;
  for (;; ++bits) {
    shift_ = 64 - bits;
    for (int attempt = 0; attempt < kSeedsPerSize; ++attempt) {
      seed_ = nextSeed(state);
      if (place()) return;
    }
    if ((std::size_t{1} << bits) >= kMostSlotsPerName * names_.size()) return;
  }
}

bool NameIndex::place() {
  slots_.assign(std::size_t{1} << (64 - shift_), 0);
  bool everyNamePlaced = true;
  for (std::size_t position = 0; position < keys_.size(); ++position) {
    std::uint16_t& slot = slots_[slotOf(keys_[position])];
    if (slot != 0) {
      everyNamePlaced = false;
      continue;
    }
    slot = static_cast<std::uint16_t>(position + 1);
  }
  return everyNamePlaced;
}

std::size_t NameIndex::findByScan(std::string_view name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  return found == names_.end() ? absent : static_cast<std::size_t>(found - names_.begin());
}

}  // namespace kit
