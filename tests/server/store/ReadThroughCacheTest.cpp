/*
 * Tests the cache in front of data-file reads. findOrRead returns a kept value or runs the given
 * read and keeps only what was found. forget and forgetAll drop entries. ticket and keep let a
 * caller store a value only if no forget happened since the ticket was taken. Capacity bounds how
 * many entries are kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "server/store/ReadThroughCache.h"

namespace {

using Cache = school::ReadThroughCache<int, std::string>;

// A read of the data file that counts how often it ran.
struct CountedRead {
  // What each run returns; nullopt plays a record that is not in the file.
  std::optional<std::string> answer;
  int runs = 0;
  std::optional<std::string> operator()() {
    ++runs;
    return answer;
  }
};

TEST(ReadThroughCacheTest, ReadsAFoundRecordOnceAndAMissingOneEachTime) {
  Cache cache(8);
  CountedRead found{"a"};
  // std::ref passes this counter itself, so runs counts on this object and not on a copy held by
  // the call.
  EXPECT_EQ(cache.findOrRead(1, std::ref(found)), "a");
  EXPECT_EQ(cache.findOrRead(1, std::ref(found)), "a");
  EXPECT_EQ(found.runs, 1);

  // Misses are not kept, so each lookup of a missing key runs the read again: two lookups, two
  // runs.
  CountedRead missing{std::nullopt};
  EXPECT_FALSE(cache.findOrRead(2, std::ref(missing)));
  EXPECT_FALSE(cache.findOrRead(2, std::ref(missing)));
  EXPECT_EQ(missing.runs, 2) << "a record written later must be found";
}

TEST(ReadThroughCacheTest, AForgottenRecordIsReadAgain) {
  for (const bool all : {false, true}) {
    Cache cache(8);
    CountedRead read{"old"};
    cache.findOrRead(1, std::ref(read));
    read.answer = "new";
    if (all) {
      cache.forgetAll();
    } else {
      cache.forget(1);
    }
    EXPECT_EQ(cache.findOrRead(1, std::ref(read)), "new") << (all ? "forgetAll" : "forget");
  }
}

// The read ran before a write landed and its forget came: what it read is stale.
TEST(ReadThroughCacheTest, ARecordReadBeforeAForgetIsNotKept) {
  Cache cache(8);
  // The ticket is taken before forgetAll, so the keep that uses it is refused: a forget came after
  // the read began.
  const auto before = cache.ticket();
  cache.forgetAll();
  cache.keep(1, "stale", before);
  EXPECT_FALSE(cache.find(1));

  // The read itself forgets key 1 partway through, as a write landing during the read would;
  // findOrRead still returns what was read but must not keep it.
  const auto readAsAWriteLands = [&] {
    cache.forget(1);
    return std::optional<std::string>("stale");
  };
  EXPECT_EQ(cache.findOrRead(1, readAsAWriteLands), "stale") << "answered, but not kept";
  EXPECT_FALSE(cache.find(1));
}

TEST(ReadThroughCacheTest, StaysWithinItsCapacity) {
  for (const std::size_t capacity : {0, 2}) {
    Cache cache(capacity);
    // With capacity 2 the third keep pushes out key 1, the first one kept; with capacity 0 nothing
    // is kept, so key 3 is absent too.
    for (const int key : {1, 2, 3}) cache.keep(key, "x", cache.ticket());
    EXPECT_FALSE(cache.find(1));
    EXPECT_EQ(cache.find(3).has_value(), capacity > 0);
  }
}

}  // namespace
