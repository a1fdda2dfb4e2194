/*
 * Checks that the friend book's JSON seed is rejected whole when any part is shaped wrong, and
 * that a valid seed stored in a fresh database answers friend and family lookups. seedFile writes
 * to friends.json inside the fixture's temporary folder, so each call replaces the previous seed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "server/SchoolSubsystems.h"
#include "server/chat/FriendBook.h"
#include "server/store/SchoolDatabase.h"
#include "tests/support/TempFolder.h"

namespace school {
namespace {

class FriendBookTest : public ::testing::Test {
 protected:
  std::filesystem::path seedFile(const std::string& text) {
    const auto file = folder.path() / "friends.json";
    std::ofstream(file) << text;
    return file;
  }

  test_support::TempFolder folder{"friend-book-test"};
};

TEST_F(FriendBookTest, MalformedSeedsAreRefusedWhole) {
  // Rejected shapes: no friendships key, a pair with three ids, an id of 0, a family without
  // kid_id, a relative given as a string, and families as an object instead of an array.
  const char* malformed[] = {
      R"({})",
      R"({"friendships": [[1, 2, 3]]})",
      R"({"friendships": [[1, 0]]})",
      R"({"friendships": [], "families": [{"parents": [5]}]})",
      R"({"friendships": [], "families": [{"kid_id": 1, "relatives": ["16"]}]})",
      R"({"friendships": [], "families": {"kid_id": 1}})",
  };
  for (const char* text : malformed) EXPECT_FALSE(FriendBook::readSeed(seedFile(text))) << text;
}

TEST_F(FriendBookTest, FamiliesAnswerByChildAndByMember) {
  const auto seed = FriendBook::readSeed(seedFile(R"({"friendships": [[5, 2], [2, 5], [5, 16]],
                   "families": [{"kid_id": 1, "parents": [5, 15], "relatives": [16]}, {"kid_id": 2, "parents": [6]}]})"));
  ASSERT_TRUE(seed);
  auto database = SchoolDatabase::open(folder.path() / "school.sqlite", schoolSchema());
  ASSERT_TRUE(database);
  auto book = std::make_unique<FriendBook>(**database);
  ASSERT_TRUE(book->insert(seed.value()));
  // A second insert of the same seed still succeeds, and the lookups below show nothing stored
  // twice.
  ASSERT_TRUE(book->insert(seed.value()));  // stored pairs and members are kept once

  // [5, 2] and [2, 5] count as one friendship, so 2 appears once among 5's friends.
  EXPECT_EQ(book->friendsOf(5), (std::vector<RecordId>{2, 16}));
  EXPECT_EQ(book->friendsOf(16), (std::vector<RecordId>{5}));
  const std::vector<FamilyTie> family{{1, 5, FamilyTie::Relation::parent},
                                      {1, 15, FamilyTie::Relation::parent},
                                      {1, 16, FamilyTie::Relation::relative}};
  EXPECT_EQ(book->familyOf(1), family);
  // A relative (16) and a parent (6) both lead to their family's kid. 2 is a kid and a friend but
  // no family's member, so it gets no value.
  EXPECT_EQ(book->kidOfMember(16), 1);
  EXPECT_EQ(book->kidOfMember(6), 2);
  EXPECT_FALSE(book->kidOfMember(2));
}

}  // namespace
}  // namespace school
