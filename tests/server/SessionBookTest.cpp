#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "kit/data/Database.h"
#include "server/SchoolSubsystems.h"
#include "server/account/SessionBook.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolStore.h"
#include "tests/support/TempFolder.h"

namespace school {
namespace {

std::unique_ptr<SchoolDatabase> openIn(const test_support::TempFolder& folder) {
  auto opened = SchoolDatabase::open(folder / "school.sqlite", schoolSchema());
  if (!opened) throw std::runtime_error(opened.error().description);
  return std::move(opened).value();
}

class SessionBookTest : public ::testing::Test {
 protected:
  // Makes SQLite refuse to change a login, as a full disk would, from a connection of its own.
  void refuseLoginChanges() { execute("CREATE TRIGGER refusal BEFORE UPDATE ON Session BEGIN SELECT RAISE(ABORT, 'refused'); END"); }
  void allowLoginChanges() { execute("DROP TRIGGER refusal"); }

  void execute(const std::string& sql) {
    auto connection = kit::Database::open((folder / "school.sqlite").string());
    ASSERT_TRUE(connection);
    ASSERT_TRUE((*connection)->execute(sql)) << (*connection)->errorMessage();
  }

  SessionBook::Status statusOf(const std::string& token) const { return sessions.find(token, kNow).status; }

  static constexpr double kNow = 1000;
  test_support::TempFolder folder{"session-book-test"};
  std::unique_ptr<SchoolDatabase> database = openIn(folder);
  SchoolStore store{*database};
  SessionBook sessions{store, 3600};
};

TEST_F(SessionBookTest, ALogoutTheStoreRefusesFailsAndLeavesTheLoginLive) {
  const auto token = sessions.open(1, "device", kNow);
  ASSERT_TRUE(token);
  ASSERT_EQ(statusOf(*token), SessionBook::Status::live) << "read once, so the login is cached";

  refuseLoginChanges();
  EXPECT_FALSE(sessions.end(*token));
  EXPECT_EQ(statusOf(*token), SessionBook::Status::live);

  allowLoginChanges();
  EXPECT_TRUE(sessions.end(*token));
  EXPECT_EQ(statusOf(*token), SessionBook::Status::ended);
  EXPECT_TRUE(sessions.end(*token)) << "ending an ended login is not a failure";
}

}  // namespace
}  // namespace school
