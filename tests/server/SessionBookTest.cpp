/*
 * Makes the store refuse updates to Session through RefusingDatabase. It then checks that
 * SessionBook::end reports failure without marking the cached login ended. Once updates are
 * allowed again, ending works, and ending the same login a second time still succeeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/account/SessionBook.h"
#include "server/store/SchoolStore.h"
#include "tests/server/RefusingDatabase.h"

namespace school {
namespace {

class SessionBookTest : public RefusingDatabase {
 protected:
  SessionBookTest() : RefusingDatabase("session-book-test") {}

  SessionBook::Status statusOf(const std::string& token) const { return sessions.find(token, kNow).status; }

  static constexpr double kNow = 1000;
  SchoolStore store{*database};
  // Each lookup uses kNow, the same time the login was opened at.
  SessionBook sessions{store, 3600};
};

TEST_F(SessionBookTest, ALogoutTheStoreRefusesFailsAndLeavesTheLoginLive) {
  const auto token = sessions.open(1, "device", kNow);
  ASSERT_TRUE(token);
  ASSERT_EQ(statusOf(*token), SessionBook::Status::live) << "read once, so the login is cached";

  refuse("UPDATE", "Session");
  EXPECT_FALSE(sessions.end(*token));
  EXPECT_EQ(statusOf(*token), SessionBook::Status::live);

  allow();
  EXPECT_TRUE(sessions.end(*token));
  EXPECT_EQ(statusOf(*token), SessionBook::Status::ended);
  EXPECT_TRUE(sessions.end(*token)) << "ending an ended login is not a failure";
}

}  // namespace
}  // namespace school
