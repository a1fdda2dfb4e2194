/*
 * Tests SessionCache in four ways. It serves a login only while it is unended and before its
 * expiry time. It drops an entry on forget. It will not keep an entry whose ticket was taken
 * before a forget of the same token. It keeps within its capacity.
 */
#include <gtest/gtest.h>

#include "server/account/SessionCache.h"

namespace {

using school::Session;
using school::SessionCache;

Session liveUntil(const std::string& tokenHash, double expiresAt) {
  return {tokenHash, 7, "device", 0, expiresAt, false};
}

TEST(SessionCacheTest, KeepsOnlyLiveLoginsUntilTheyEnd) {
  SessionCache cache(8);
  cache.keep(liveUntil("a", 100), cache.ticket(), 10);
  ASSERT_TRUE(cache.live("a", 10));
  EXPECT_EQ(cache.live("a", 10)->accountId, 7);
  // The entry expires at 100 and is looked up at 100, so an entry is already dead at its own
  // expiry time.
  EXPECT_FALSE(cache.live("a", 100)) << "expired at its time, whatever the cache holds";

  cache.forget("a");
  EXPECT_FALSE(cache.live("a", 10));

  auto ended = liveUntil("b", 100);
  ended.ended = true;
  cache.keep(ended, cache.ticket(), 10);
  cache.keep(liveUntil("c", 5), cache.ticket(), 10);
  EXPECT_FALSE(cache.live("b", 10));
  EXPECT_FALSE(cache.live("c", 1)) << "kept after it expired";
}

// A login read from the store just before it was ended must not be kept as live.
TEST(SessionCacheTest, ALoginForgottenWhileBeingReadIsNotKept) {
  SessionCache cache(8);
  const auto ticket = cache.ticket();
  cache.forget("a");
  // Taking the ticket before forget stands for a store read that began before the logout.
  cache.keep(liveUntil("a", 100), ticket, 10);
  EXPECT_FALSE(cache.live("a", 10));
}

TEST(SessionCacheTest, StaysWithinItsCapacity) {
  SessionCache cache(2);
  // With capacity 2, keeping three entries leaves only c. Here, reaching capacity keeps just the
  // newest entry.
  for (const char* tokenHash : {"a", "b", "c"}) cache.keep(liveUntil(tokenHash, 100), cache.ticket(), 10);
  EXPECT_FALSE(cache.live("a", 10));
  EXPECT_FALSE(cache.live("b", 10));
  EXPECT_TRUE(cache.live("c", 10));
}

}  // namespace
