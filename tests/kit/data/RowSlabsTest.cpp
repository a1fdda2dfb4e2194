#include "kit/data/RowSlabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

// The sanitizer's run-time, where the program has it; this file is built without its checks.
extern "C" int __asan_address_is_poisoned(const volatile void* address) __attribute__((weak));

namespace kit::test {
namespace {

struct Allocation {
  std::byte* memory;
  std::size_t bytes;
};

// Fills each allocation with its own byte, so that overlapping ones would show.
std::vector<Allocation> allocateMarked(RowSlabs& slabs, const std::vector<std::size_t>& sizes) {
  std::vector<Allocation> made;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    auto* memory = static_cast<std::byte*>(slabs.allocate(sizes[i]));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u);
    std::memset(memory, static_cast<int>(i % 251), sizes[i]);
    made.push_back({memory, sizes[i]});
  }
  return made;
}

bool keepsItsMark(const Allocation& allocation, std::size_t index) {
  return std::all_of(allocation.memory, allocation.memory + allocation.bytes,
                     [&](std::byte b) { return b == static_cast<std::byte>(index % 251); });
}

// Each slab must go back once, when its last allocation does, whichever goes first: the sanitizer
// build reports a slab kept, freed twice, or used after it went.
TEST(RowSlabsTest, MemoryGoesBackWithItsLastAllocationInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
    bool ownerGoesFirst;
    bool reversed;
  };
  std::vector<std::size_t> rows(400, 300);                  // many slabs' worth of typical rows
  std::vector<std::size_t> mixed{300, 9000, 1, 300, 5000};  // some too large for a slab
  const Case cases[] = {
      {"rows freed in order, owner last", rows, false, false},
      {"rows freed backwards, owner first", rows, true, true},
      {"mixed sizes, owner first", mixed, true, false},
      {"mixed sizes backwards, owner last", mixed, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto slabs = std::make_unique<RowSlabs>();
    const auto made = allocateMarked(*slabs, c.sizes);
    if (c.ownerGoesFirst) slabs.reset();
    std::vector<std::size_t> order(made.size());
    std::iota(order.begin(), order.end(), 0);
    if (c.reversed) std::reverse(order.begin(), order.end());
    for (auto index : order) {
      EXPECT_TRUE(keepsItsMark(made[index], index));
      RowSlabs::deallocate(made[index].memory);
    }
  }
}

// Rows share a slab, so the sanitizer's own red zones lie only around whole slabs: the slab poisons
// what lies between and after its rows, and a row once it is given back.
TEST(RowSlabsTest, UnderTheSanitizerOnlyLiveRowsAreReachable) {
  if (__asan_address_is_poisoned == nullptr) GTEST_SKIP() << "needs the address sanitizer";
  RowSlabs slabs;
  const auto made = allocateMarked(slabs, {48, 48});
  const std::byte* first = made[0].memory;
  for (std::size_t i = 0; i < 48; ++i) EXPECT_FALSE(__asan_address_is_poisoned(first + i)) << i;
  EXPECT_TRUE(__asan_address_is_poisoned(first + 48)) << "the next row's header";
  EXPECT_TRUE(__asan_address_is_poisoned(made[1].memory + 48)) << "the slab's free room";
  RowSlabs::deallocate(made[0].memory);
  EXPECT_TRUE(__asan_address_is_poisoned(first)) << "a row given back";
  EXPECT_TRUE(keepsItsMark(made[1], 1));
  RowSlabs::deallocate(made[1].memory);
}

class NewRowMemoryTest : public StoreFixture {};

// Rows kept after a save, or after their store closed, keep their values while the rows made
// beside them go.
TEST_F(NewRowMemoryTest, KeptRowsOutliveTheRowsBesideThemAndTheirStore) {
  auto store = openStore();
  std::vector<std::shared_ptr<Row>> kept;
  for (int i = 0; i < 500; ++i) {
    auto row = store->insert(postEntity());
    row->setInteger("id", i);
    row->setText("mr_user", "user " + std::to_string(i));
    if (i % 97 == 0) kept.push_back(row);
  }
  ASSERT_TRUE(store->save());
  store.reset();
  for (const auto& row : kept) {
    const auto id = row->integer("id");
    EXPECT_EQ(row->text("mr_user"), "user " + std::to_string(id));
    row->setText("mr_user", std::string(200, 'x'));  // edits after the store went stay in memory
    EXPECT_EQ(row->text("mr_user"), std::string(200, 'x'));
  }
}

}  // namespace
}  // namespace kit::test
